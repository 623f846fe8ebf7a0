/*
 * Keeps the program's own particle affector factories alive in a file-scope vector while Ogre's
 * particle system manager is given each factory. Creation registers the four factories and then
 * installs the emitted-emitter budget; destruction deletes them.
 */
#include "world/affectors/ParticleAffectors.h"

#include "core/effects/EmittedEmitterBudget.h"

#include "world/affectors/cameraSpeedAffector.h"
#include "world/affectors/dragAffector.h"
#include "world/affectors/noYAffector.h"
#include "world/affectors/scaleInterpolationAffector.h"

// OgreParticleSystemManager.h needs the definitions OgreParticleSystem.h brings in.
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<Ogre::ParticleAffectorFactory>> factories;

void registerFactory(Ogre::ParticleAffectorFactory* factory)
{
    // The vector takes ownership before the pointer goes to Ogre.
    factories.emplace_back(factory);
    Ogre::ParticleSystemManager::getSingleton().addAffectorFactory(factory);
}

} // namespace

void createParticleAffectorFactories()
{
    registerFactory(new cameraSpeedAffectorFactory);
    registerFactory(new noYAffectorFactory);
    registerFactory(new scaleInterpolationAffectorFactory);
    registerFactory(new dragAffectorFactory);
    installEmittedEmitterBudget();
}

void destroyParticleAffectorFactories()
{
    // The vector is left empty, so creation can run again.
    for (auto& factory : factories)
        factory.reset();
    factories.clear();
}
