// Leaving a scene of particle systems at once: every part of the scene's
// systems is deleted exactly once, the templates keep theirs, and a system
// still in the scene at the end keeps its parts with their factories.
#include "core/effects/ParticleTeardown.h"
#include "world/WorldTestScene.h"

#include <OgreParticleAffector.h>
#include <OgreParticleAffectorFactory.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleEmitterFactory.h>
#include <OgreParticleSystemManager.h>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

const char* const probeType = "TeardownProbe";
int liveParts = 0;

struct ProbeEmitter : Ogre::ParticleEmitter {
    explicit ProbeEmitter(Ogre::ParticleSystem* system) : ParticleEmitter(system)
    {
        mType = probeType;
        ++liveParts;
    }
    ~ProbeEmitter() override { --liveParts; }
    unsigned short _getEmissionCount(Ogre::Real) override { return 0; }
};

struct ProbeAffector : Ogre::ParticleAffector {
    explicit ProbeAffector(Ogre::ParticleSystem* system) : ParticleAffector(system)
    {
        mType = probeType;
        ++liveParts;
    }
    ~ProbeAffector() override { --liveParts; }
    void _affectParticles(Ogre::ParticleSystem*, Ogre::Real) override {}
};

struct ProbeEmitters : Ogre::ParticleEmitterFactory {
    Ogre::String getName() const override { return probeType; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* system) override
    {
        mEmitters.push_back(new ProbeEmitter(system));
        return mEmitters.back();
    }
    std::size_t listed() const { return mEmitters.size(); }
};

struct ProbeAffectors : Ogre::ParticleAffectorFactory {
    Ogre::String getName() const override { return probeType; }
    Ogre::ParticleAffector* createAffector(Ogre::ParticleSystem* system) override
    {
        mAffectors.push_back(new ProbeAffector(system));
        return mAffectors.back();
    }
    std::size_t listed() const { return mAffectors.size(); }
};

// Three systems of a template with a probe emitter and affector, and one of
// the engine's own kinds beside them.
class ParticleTeardownTest : public ::testing::Test, public WorldTestScene {
protected:
    void SetUp() override
    {
        static const std::pair<ProbeEmitters*, ProbeAffectors*> factories = [] {
            sharedTestRoot().loadPlugin(std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
            auto made = std::make_pair(new ProbeEmitters, new ProbeAffectors);
            Ogre::ParticleSystemManager::getSingleton().addEmitterFactory(made.first);
            Ogre::ParticleSystemManager::getSingleton().addAffectorFactory(made.second);
            return made;
        }();
        std::tie(emitterFactory, affectorFactory) = factories;
        Ogre::ParticleSystem* probe = Ogre::ParticleSystemManager::getSingleton().createTemplate("teardownProbe", "General");
        probe->addEmitter(probeType);
        probe->addAffector(probeType);
        for (const char* name : {"first", "second", "third"})
            systems.push_back(scene->createParticleSystem(name, "teardownProbe"));
        scene->createParticleSystem("engine's own", 10)->addAffector("ColourFader");
    }
    void TearDown() override { Ogre::ParticleSystemManager::getSingleton().removeTemplate("teardownProbe"); }

    ProbeEmitters* emitterFactory = nullptr;
    ProbeAffectors* affectorFactory = nullptr;
    std::vector<Ogre::ParticleSystem*> systems;
};

TEST_F(ParticleTeardownTest, TheScenesPartsAreDeletedOnceAndTheTemplatesKept)
{
    ASSERT_EQ(liveParts, 8);
    ParticleTeardown teardown(*scene);
    // A part dropped while the scene goes is one the teardown took off.
    systems[0]->removeEmitter(systems[0]->getEmitter(0));
    EXPECT_EQ(liveParts, 8);
    scene->destroyParticleSystem(systems[1]);
    scene->destroyAllParticleSystems();
    teardown.finish();
    EXPECT_EQ(liveParts, 2);
    EXPECT_EQ(emitterFactory->listed(), 1u);
    EXPECT_EQ(affectorFactory->listed(), 1u);
}

TEST_F(ParticleTeardownTest, ASystemLeftInTheSceneKeepsItsPartsWithTheirFactories)
{
    ASSERT_EQ(liveParts, 8);
    { ParticleTeardown teardown(*scene); }
    EXPECT_EQ(liveParts, 8);
    EXPECT_EQ(emitterFactory->listed(), 4u);
    scene->destroyAllParticleSystems();
    EXPECT_EQ(liveParts, 2);
    EXPECT_EQ(emitterFactory->listed(), 1u);
}

} // namespace
