#include "core/effects/ParticleTeardown.h"

#include <OgreParticleAffector.h>
#include <OgreParticleAffectorFactory.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleEmitterFactory.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The factories' lists of what they made: protected members, reached
// through a pointer to the member as the derived class names it.
struct EmitterList : Ogre::ParticleEmitterFactory {
    static std::vector<Ogre::ParticleEmitter*>& of(Ogre::ParticleEmitterFactory& factory)
    {
        return factory.*(&EmitterList::mEmitters);
    }
};

struct AffectorList : Ogre::ParticleAffectorFactory {
    static std::vector<Ogre::ParticleAffector*>& of(Ogre::ParticleAffectorFactory& factory)
    {
        return factory.*(&AffectorList::mAffectors);
    }
};

bool holdsParticleSystems(Ogre::SceneManager& scene)
{
    return !scene.getMovableObjects(Ogre::ParticleSystemFactory::FACTORY_TYPE_NAME).empty();
}

// Moves the parts named in `taken` from the factory's list into `into`, in one pass.
template <typename Part, typename Factory>
void takeOff(Factory& factory, std::vector<Part*>& list, const std::unordered_set<const void*>& taken,
             std::vector<std::pair<Factory*, Part*>>& into)
{
    const auto kept = std::stable_partition(list.begin(), list.end(), [&](Part* part) { return !taken.count(part); });
    for (auto part = kept; part != list.end(); ++part)
        into.emplace_back(&factory, *part);
    list.erase(kept, list.end());
}

} // namespace

ParticleTeardown::ParticleTeardown(Ogre::SceneManager& scene) : scene(scene)
{
    std::unordered_set<const void*> parts;
    for (const auto& [name, object] : scene.getMovableObjects(Ogre::ParticleSystemFactory::FACTORY_TYPE_NAME)) {
        const auto* system = static_cast<const Ogre::ParticleSystem*>(object);
        for (unsigned short i = 0; i < system->getNumEmitters(); ++i)
            parts.insert(system->getEmitter(i));
        for (unsigned short i = 0; i < system->getNumAffectors(); ++i)
            parts.insert(system->getAffector(i));
    }
    if (parts.empty())
        return;
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    for (auto factories = manager.getEmitterFactoryIterator(); factories.hasMoreElements();) {
        Ogre::ParticleEmitterFactory& factory = *factories.getNext();
        takeOff(factory, EmitterList::of(factory), parts, emitters);
    }
    for (auto factories = manager.getAffectorFactoryIterator(); factories.hasMoreElements();) {
        Ogre::ParticleAffectorFactory& factory = *factories.getNext();
        takeOff(factory, AffectorList::of(factory), parts, affectors);
    }
}

void ParticleTeardown::finish()
{
    const bool isSceneEmpty = !holdsParticleSystems(scene);
    for (auto& [factory, emitter] : emitters)
        if (isSceneEmpty)
            delete emitter;
        else
            EmitterList::of(*factory).push_back(emitter);
    for (auto& [factory, affector] : affectors)
        if (isSceneEmpty)
            delete affector;
        else
            AffectorList::of(*factory).push_back(affector);
    emitters.clear();
    affectors.clear();
}
