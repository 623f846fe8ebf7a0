// The emitted emitters a level's particle systems share. Each system of a
// template whose emitters emit emitters makes its template's quota of them,
// up to 10,000, as the system first plays, and the engine then destroys
// each by looking it up in one list of every emitter made: thousands of
// systems made millions of them, and leaving the level never ended. The
// systems alive at once share one budget instead, as many as a list of the
// game's files holds; a system made when it is spent gets what is left.
#pragma once

#include <cstddef>

// Puts the engine's factory of particle systems behind one that hands out
// the budget as systems are made and takes it back as they are destroyed.
// Once per Ogre root, after the particle system manager is made.
void installEmittedEmitterBudget();

// Emitted emitters the systems alive hold between them.
std::size_t emittedEmittersInUse();
