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

// The emitters a system made to be emitted, by the name of the emitter they
// copy: the engine's factories list them as they list the system's own.
struct EmittedEmitters : Ogre::ParticleSystem {
    static const EmittedEmitterPool& of(const Ogre::ParticleSystem& system)
    {
        return system.*(&EmittedEmitters::mEmittedEmitterPool);
    }
};

bool holdsParticleSystems(Ogre::SceneManager& scene)
{
    return !scene.getMovableObjects(Ogre::ParticleSystemFactory::FACTORY_TYPE_NAME).empty();
}

// Moves the parts named in `taken` from every factory's list into `into`,
// each list in one pass.
template <typename List, typename Factories, typename Factory, typename Part>
void takeOff(Factories factories, const std::unordered_set<const void*>& taken,
             std::vector<std::pair<Factory*, Part*>>& into)
{
    while (factories.hasMoreElements()) {
        Factory& factory = *factories.getNext();
        std::vector<Part*>& list = List::of(factory);
        const auto kept = std::stable_partition(list.begin(), list.end(), [&](Part* part) { return !taken.count(part); });
        for (auto part = kept; part != list.end(); ++part)
            into.emplace_back(&factory, *part);
        list.erase(kept, list.end());
    }
}

// Deletes the parts, or gives each back to its factory's list.
template <typename List, typename Factory, typename Part>
void release(std::vector<std::pair<Factory*, Part*>>& parts, bool isDeleted)
{
    for (auto& [factory, part] : parts)
        if (isDeleted)
            delete part;
        else
            List::of(*factory).push_back(part);
    parts.clear();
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
        for (const auto& [name, copies] : EmittedEmitters::of(*system))
            parts.insert(copies.begin(), copies.end());
    }
    if (parts.empty())
        return;
    Ogre::ParticleSystemManager& manager = Ogre::ParticleSystemManager::getSingleton();
    takeOff<EmitterList>(manager.getEmitterFactoryIterator(), parts, emitters);
    takeOff<AffectorList>(manager.getAffectorFactoryIterator(), parts, affectors);
}

void ParticleTeardown::finish()
{
    const bool isSceneEmpty = !holdsParticleSystems(scene);
    release<EmitterList>(emitters, isSceneEmpty);
    release<AffectorList>(affectors, isSceneEmpty);
}
