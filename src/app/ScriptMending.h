// Some of Ogre's translators trust what they read: an overlay deeper than
// 650, or a number a particle system, emitter or affector cannot take (see
// ParticleParameters.h), stops the program on an assertion, and an overlay
// property left without a value (its only value an undefined variable, which
// the compiler removes) is read through a null node. Such an object is
// mended before it is built, each mend an error at its line.
#pragma once

#include <OgreScriptCompiler.h>

// Mends an overlay object and every object inside it, a particle system,
// emitter or affector, or a font's code points; objects of other kinds are
// left as they are.
void mendScriptObject(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object);
