// Switching a compositor of a viewport's chain on and off, where a
// compositor the engine cannot set up is found: the textures it names are
// looked up only when it is switched on.
#pragma once

namespace Ogre {
class CompositorInstance;
}

// Switches the compositor on or off. One the engine cannot set up (a texture
// it takes from a compositor that does not exist, from itself, or one that is
// not shared) is named with the engine's reason, taken out of its chain and
// cleared, so play goes on without it and it is not tried again. One left
// without the picture it takes from a compositor switched off is switched
// off too.
void switchCompositor(Ogre::CompositorInstance*& compositor, bool on);
