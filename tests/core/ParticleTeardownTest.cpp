// Leaving a scene of particle systems: each part is deleted once, and only when no system is left.
#include "core/effects/ParticleTeardown.h"
#include "world/EffectsTestScene.h"

#include <OgreParticleEmitterFactory.h>
#include <gtest/gtest.h>

namespace {

int liveEmitters = 0;
struct ProbeEmitter : Ogre::ParticleEmitter {
    explicit ProbeEmitter(Ogre::ParticleSystem* owner) : ParticleEmitter(owner) { mType = "Probe"; ++liveEmitters; }
    ~ProbeEmitter() override { --liveEmitters; }
    unsigned short _getEmissionCount(Ogre::Real) override { return 0; }
};

struct ProbeEmitters : Ogre::ParticleEmitterFactory {
    Ogre::String getName() const override { return "Probe"; }
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* s) override { return mEmitters.emplace_back(new ProbeEmitter(s)); }
};

TEST(ParticleTeardown, DeletesTheScenesPartsOnceAndOnlyWhenNoSystemIsLeft)
{
    EffectsTestScene world;
    static ProbeEmitters factory;
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    static const bool added = (manager.addEmitterFactory(&factory), true);
    Ogre::ParticleSystem* probe = manager.createTemplate("teardownProbe", "General");
    probe->addEmitter("Probe");
    probe->addAffector("ColourFader");
    Ogre::ParticleSystem* first = world.scene->createParticleSystem("first", "teardownProbe");
    world.scene->createParticleSystem("second", "teardownProbe");
    { ParticleTeardown leftInTheScene(*world.scene); }
    EXPECT_TRUE(added && liveEmitters == 3) << liveEmitters;
    ParticleTeardown teardown(*world.scene);
    first->removeEmitter(first->getEmitter(0));
    world.scene->destroyAllParticleSystems();
    teardown.finish();
    EXPECT_EQ(liveEmitters, 1);
    manager.removeTemplate("teardownProbe");
}

} // namespace
