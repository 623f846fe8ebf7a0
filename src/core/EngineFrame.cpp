/*
 * Hands Ogre one frame to render, with the caller's step as its time.
 */
#include "core/EngineFrame.h"

#include <OgreRoot.h>

bool renderEngineFrame(Ogre::Root& root, double step)
{
    // The step is narrowed to Ogre::Real, losing precision when that is float.
    return root.renderOneFrame(static_cast<Ogre::Real>(step));
}
