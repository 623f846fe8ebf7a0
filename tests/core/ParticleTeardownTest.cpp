// Leaving a scene of particle systems: each part is deleted once, and only when no system is left.
#include "core/effects/EmittedEmitterBudget.h"
#include "core/effects/ParticleTeardown.h"
#include "world/EffectsTestScene.h"

#include <OgreParticleEmitterFactory.h>
#include <gtest/gtest.h>

namespace {

// Counts the ProbeEmitters alive: one is added in the constructor and one taken off in the
// destructor.
int liveEmitters = 0;
struct ProbeEmitter : Ogre::ParticleEmitter {
    explicit ProbeEmitter(Ogre::ParticleSystem* owner) : ParticleEmitter(owner) { mType = "Probe"; ++liveEmitters; }
    // createParamDictionary is true only for the first Probe, so the && adds the base parameters
    // only once.
    bool copied = createParamDictionary("Probe") && (addBaseParameters(), true); // with its name and what it emits
    ~ProbeEmitter() override { --liveEmitters; }
    // Emits no particles; only the emitters themselves are counted.
    unsigned short _getEmissionCount(Ogre::Real) override { return 0; }
};

struct ProbeEmitters : Ogre::ParticleEmitterFactory {
    Ogre::String getName() const override { return "Probe"; }
    // mEmitters is the factory's own list of what it created, so listed() shows what has not yet
    // been unlisted.
    Ogre::ParticleEmitter* createEmitter(Ogre::ParticleSystem* s) override { return mEmitters.emplace_back(new ProbeEmitter(s)); }
    std::size_t listed() const { return mEmitters.size(); }
};

// The systems alive share 10,000 emitted emitters; the teardown unlists them too.
TEST(ParticleTeardown, DeletesTheScenesPartsOnceAndOnlyWhenNoSystemIsLeft)
{
    EffectsTestScene world;
    installEmittedEmitterBudget();
    // Static, so the factory outlives the test and is registered with the manager only once per
    // process.
    static ProbeEmitters factory;
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    static const bool added = (manager.addEmitterFactory(&factory), true);
    Ogre::ParticleSystem* probe = manager.createTemplate("teardownProbe", "General");
    // The first emitter emits copies of the one named "inner".
    probe->addEmitter("Probe")->setEmittedEmitter("inner");
    probe->addEmitter("Probe")->setName("inner");
    probe->addAffector("ColourFader");
    probe->setEmittedEmitterQuota(6000);
    Ogre::ParticleSystem* first = world.scene->createParticleSystem("first", "teardownProbe");
    world.addNode()->attachObject(first);
    first->_update(0.1f); // makes its emitted emitters
    // The first system's 6000 emitted emitters leave 10,000 − 6000 = 4000 for the second.
    EXPECT_EQ(world.scene->createParticleSystem("second", "teardownProbe")->getEmittedEmitterQuota(), 4000u);
    { ParticleTeardown leftInTheScene(*world.scene); }
    // A teardown that never finishes deletes nothing: 6000 emitted, plus two emitters each in the
    // template, first and second, makes 6006.
    EXPECT_TRUE(added && liveEmitters == 6006) << liveEmitters;
    ParticleTeardown teardown(*world.scene);
    EXPECT_EQ(factory.listed(), 2u); // the template's alone
    // One emitter is taken off before the systems are destroyed; the finish must still leave only
    // the template's two alive.
    first->removeEmitter(first->getEmitter(0));
    world.scene->destroyAllParticleSystems();
    // With no system left, finish deletes the parts and hands the whole budget back.
    teardown.finish();
    EXPECT_TRUE(liveEmitters == 2 && emittedEmittersInUse() == 0) << liveEmitters;
    manager.removeTemplate("teardownProbe");
}

} // namespace
