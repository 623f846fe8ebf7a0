// Script values that Ogre takes when the script is compiled but throws on
// later, when a level is entered or a frame drawn, and so end the program
// there: an animated texture of no frames or of a duration that is no time,
// a compositor texture larger than any renderer makes or naming its own
// compositor, a compositor target or input naming a texture it lacks,
// compositor textures past their budget together, a material technique of
// thousands of passes or of none, a ColourImage affector's picture that
// cannot be read. Each is found while its script is compiled; the value or
// the object at fault is left out, or the picture shown for a missing one
// takes its place, each an error at its line.
#pragma once

#include <OgreScriptCompiler.h>

// Mends a texture unit before it is built.
void mendTextureUnitObject(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object);

// Checks a compositor, a material or a particle system once it is built.
void checkBuiltEngineObject(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object);
