// Particle effects by sfx library name: which names make a system, the
// template-values cache, the colour stages of the fourth affector and the
// material of a template that names none.
#include "core/effects/SpriteEffects.h"

#include "core/effects/sfxLibraryEntry.h"
#include "core/materials/MaterialLookup.h"
#include "world/EffectsTestScene.h"

#include <OgreParticleAffector.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>

#include <gtest/gtest.h>

namespace {

// Fixture over an EffectsTestScene; the destructor deletes the library entries the tests allocate
// and empties the library and the template-values cache of the scene's game.
class SpriteEffectsTest : public ::testing::Test {
protected:
    ~SpriteEffectsTest() override
    {
        for (auto& entry : game.sfxLibrary)
            delete entry.second;
        game.sfxLibrary.clear();
        game.particleTemplateValues.clear();
    }
    void add(const std::string& name) { game.sfxLibrary[name] = new sfxLibraryEntry; }
    // Creates the effect in the test scene with both trailing flags false, and returns null when
    // nothing is made.
    Ogre::ParticleSystem* make(const std::string& name, const std::string& libraryName)
    {
        return createSpriteEffect(&game, name, libraryName, effects.scene, false, false);
    }

    EffectsTestScene effects;
    Game& game = effects.game;
};

// Three ways to get nothing: an empty name, a template that is not in the library, and a library
// name without a particle template; none of them leaves a particle system in the scene.
TEST_F(SpriteEffectsTest, EmptyUnknownAndTemplatelessNamesMakeNothing)
{
    add("fx_unknownTemplate");
    EXPECT_EQ(make("a", ""), nullptr);
    EXPECT_EQ(make("b", "fx_burst"), nullptr); // a template, but not in the library
    EXPECT_EQ(make("c", "fx_unknownTemplate"), nullptr);
    EXPECT_TRUE(effects.scene->getMovableObjects("ParticleSystem").empty());
}

// A new system does not emit, matches no scene query and casts no shadow.
TEST_F(SpriteEffectsTest, ASystemStartsStillAndTheFirstOfATemplateFillsTheCache)
{
    add("fx_burst");
    Ogre::ParticleSystem* first = make("first", "fx_burst");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getEmitting());
    EXPECT_EQ(first->getQueryFlags(), 0u);
    EXPECT_FALSE(first->getCastShadows());
    // The cache holds eight values per template name, filled when the first system of that
    // template is made.
    const std::array<float, 8> expected{4.0f, 2.0f, 1.0f, 2.0f, 3.0f, 2.0f, 2.0f, 6.0f};
    EXPECT_EQ(game.particleTemplateValues.at("fx_burst"), expected);
    // Scaling the first system later does not change what the cache holds.
    first->setDefaultDimensions(40.0f, 20.0f);
    ASSERT_NE(make("second", "fx_burst"), nullptr);
    EXPECT_EQ(game.particleTemplateValues.at("fx_burst"), expected);
    EXPECT_EQ(make("second", "fx_burst"), nullptr); // a name in use is refused
}

// A template that names no material gets notFound.jpg, a 10 by 10 default size and an entry in
// spriteEffectTextures.
TEST_F(SpriteEffectsTest, ATemplateWithoutMaterialGetsTheStandInAtTenByTen)
{
    add("fx_threeAffectors");
    Ogre::ParticleSystem* system = make("plain", "fx_threeAffectors");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getMaterialName(), "notFound.jpg");
    EXPECT_TRUE(findMaterial("notFound.jpg", "GAMERSC"));
    EXPECT_FLOAT_EQ(system->getDefaultWidth(), 10.0f);
    EXPECT_FLOAT_EQ(system->getDefaultHeight(), 10.0f);
    EXPECT_TRUE(game.spriteEffectTextures.at("notFound.jpg"));
}

// The extra-life effect keeps its own material; its picture is made beside it.
TEST_F(SpriteEffectsTest, TheExtraLifeEffectKeepsItsOwnMaterial)
{
    // The template is created for this test in group EffectsTest and removed at the end so that
    // other tests do not see it.
    Ogre::ParticleSystemManager& systems = Ogre::ParticleSystemManager::getSingleton();
    systems.createTemplate("basic_1up", "EffectsTest")->setMaterialName("particleTextureMaterialAdd");
    add("basic_1up");
    EXPECT_EQ(make("up", "basic_1up")->getMaterialName(), "particleTextureMaterialAdd");
    EXPECT_TRUE(findMaterial("1up.tga", "GAMERSC"));
    systems.removeTemplate("basic_1up");
}

// The three-affector system is made successfully; on the four-affector one, time2 to time5 of
// affector index 3 all read 2.
TEST_F(SpriteEffectsTest, OnlyAFourthAffectorHasItsLaterColourStagesPushedOut)
{
    add("fx_threeAffectors");
    add("fx_fourAffectors");
    ASSERT_NE(make("three", "fx_threeAffectors"), nullptr);
    Ogre::ParticleSystem* four = make("four", "fx_fourAffectors");
    ASSERT_NE(four, nullptr);
    for (const char* stage : {"time2", "time3", "time4", "time5"})
        EXPECT_EQ(four->getAffector(3)->getParameter(stage), "2") << stage;
}

// An animated-sheet entry whose picture is absent still gives a system: its material is
// animatedParticle_notFound.jpg, isLocalSpace 0 gives world-space particles, the first emitter's
// time to live is 10000000, the first affector's alpha is -1, and the name is cached.
TEST_F(SpriteEffectsTest, AnAnimatedSheetUsesTheSpriteTemplateAndItsOwnMaterial)
{
    auto* sheet = new sfxLibraryEntry;
    sheet->isAnimatedTexture = 1;
    sheet->isLooping = 1;
    sheet->isLocalSpace = 0;
    game.sfxLibrary["absentSheet.png"] = sheet;
    Ogre::ParticleSystem* system = make("sheet", "absentSheet.png");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getMaterialName(), "animatedParticle_notFound.jpg");
    EXPECT_FALSE(system->getKeepParticlesInLocalSpace());
    EXPECT_FLOAT_EQ(system->getEmitter(0)->getTimeToLive(), 10000000.0f);
    EXPECT_EQ(system->getAffector(0)->getParameter("alpha"), "-1");
    EXPECT_TRUE(game.particleTemplateValues.count("absentSheet.png"));
}

} // namespace
