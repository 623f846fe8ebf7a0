// Leaving a scene of particle systems: each part is deleted once, and only when no system is left.
#include "core/effects/EmittedEmitterBudget.h"
#include "core/effects/ParticleTeardown.h"
#include "world/EffectsTestScene.h"

#include <OgreParticleEmitterFactory.h>
#include <gtest/gtest.h>

namespace {

int liveEmitters = 0;
struct ProbeEmitter : Ogre::ParticleEmitter {
    explicit ProbeEmitter(Ogre::ParticleSystem* owner) : ParticleEmitter(owner)
    {
        mType = "Probe";
        ++liveEmitters;
        if (createParamDictionary("ProbeEmitter")) // copied with its name and what it emits
            addBaseParameters();
    }
    ~ProbeEmitter() override { --liveEmitters; }
    unsigned short _getEmissionCount(Ogre::Real) override { return 0; }
};

struct ProbeEmitters : Ogre::ParticleEmitterFactory {
    Ogre::String getName() const override { return "Probe"; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* s) override { return mEmitters.emplace_back(new ProbeEmitter(s)); }
    std::size_t listed() const { return mEmitters.size(); }
};

// A template whose first emitter emits its second, `quota` of them a system.
Ogre::ParticleSystem* emittingTemplate(const std::string& name, std::size_t quota)
{
    Ogre::ParticleSystem* probe = Ogre::ParticleSystemManager::getSingleton().createTemplate(name, "General");
    probe->addEmitter("Probe")->setEmittedEmitter("inner");
    probe->addEmitter("Probe")->setName("inner");
    probe->addAffector("ColourFader");
    probe->setEmittedEmitterQuota(quota);
    return probe;
}

TEST(ParticleTeardown, DeletesTheScenesPartsOnceAndOnlyWhenNoSystemIsLeft)
{
    EffectsTestScene world;
    static ProbeEmitters factory;
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    static const bool added = (manager.addEmitterFactory(&factory), true);
    emittingTemplate("teardownProbe", 2);
    Ogre::ParticleSystem* first = world.scene->createParticleSystem("first", "teardownProbe");
    world.addNode()->attachObject(first);
    first->_update(0.1f); // makes its two emitted emitters
    world.scene->createParticleSystem("second", "teardownProbe");
    { ParticleTeardown leftInTheScene(*world.scene); }
    EXPECT_TRUE(added && liveEmitters == 8) << liveEmitters;
    ParticleTeardown teardown(*world.scene);
    EXPECT_EQ(factory.listed(), 2u); // the template's alone
    first->removeEmitter(first->getEmitter(0));
    world.scene->destroyAllParticleSystems();
    teardown.finish();
    EXPECT_EQ(liveEmitters, 2);
    manager.removeTemplate("teardownProbe");
}

// The systems alive share 10,000 emitted emitters: a system made past them
// gets what is left, and a destroyed one gives its share back.
TEST(ParticleTeardown, SystemsShareTheEmittedEmitters)
{
    EffectsTestScene world;
    installEmittedEmitterBudget();
    static ProbeEmitters factory;
    static const bool added = (Ogre::ParticleSystemManager::getSingleton().addEmitterFactory(&factory), true);
    emittingTemplate("sharingProbe", 6000);
    Ogre::ParticleSystem* first = world.scene->createParticleSystem("first", "sharingProbe");
    Ogre::ParticleSystem* second = world.scene->createParticleSystem("second", "sharingProbe");
    EXPECT_TRUE(added && first->getEmittedEmitterQuota() == 6000u);
    EXPECT_EQ(second->getEmittedEmitterQuota(), 4000u);
    EXPECT_EQ(world.scene->createParticleSystem("third", "sharingProbe")->getEmittedEmitterQuota(), 0u);
    world.scene->destroyParticleSystem(first);
    EXPECT_EQ(world.scene->createParticleSystem("fourth", "sharingProbe")->getEmittedEmitterQuota(), 6000u);
    world.scene->destroyAllParticleSystems();
    EXPECT_EQ(emittedEmittersInUse(), 0u);
    Ogre::ParticleSystemManager::getSingleton().removeTemplate("sharingProbe");
}

} // namespace
