// The drawn engine of a fuzz program whose objects need a render system:
// Ogre on the program's fixed-function OpenGL render system in a hidden
// window (under the run's X server), and one small off-screen target whose
// viewport shows a scene with the overlays.
#pragma once

namespace Ogre {
class Viewport;
} // namespace Ogre

// Makes the root with its render system, before anything else of the engine.
void openFuzzDrawing();

// The off-screen target's viewport; made on first use.
Ogre::Viewport& fuzzViewport();

// Draws the target's viewport that many frames, the engine's clock moving a
// frame each time.
void drawFuzzFrames(int frames);
