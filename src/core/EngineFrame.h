// Every frame the program draws goes through here, with the step the
// engine's particle systems and controllers advance by. Left to itself Ogre
// advances them by the wall time since its last frame, which a stall (the
// program stopped and continued, a suspend) makes seconds long: smoke would
// spray across the screen though play itself took one capped step.
#pragma once

namespace Ogre {
class Root;
}

// A frame that only shows what was built (a loading screen, the end of a
// fade, derived transforms brought up to date): no time passes in it.
constexpr double stillFrame = 0.0;

// Draws one frame, the engine advanced by `step` seconds; false when a frame
// listener or the render system asks to stop.
bool renderEngineFrame(Ogre::Root& root, double step);
