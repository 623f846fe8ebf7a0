// Start-up and shutdown of the program's own particle affector types, which
// must be known to Ogre before any particle script is parsed.
#pragma once

// Makes the four affector factories and registers them with Ogre's particle
// system manager, and puts the budget of emitted emitters before its
// systems (see EmittedEmitterBudget.h).
void createParticleAffectorFactories();

// Deletes the factories. Runs after the Ogre root is gone, so it does not touch
// the particle system manager.
void destroyParticleAffectorFactories();
