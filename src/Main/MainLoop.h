// The main loop: steps the game and renders while the window is active,
// idles while it is not, until the quit mode or the render system ends it.
#pragma once

class Game;
class GameManager;
namespace Ogre {
class Root;
}

// One turn with focus, the screen aside: the game steps by the wall time
// `elapsed` since the last turn, capped, input is pumped, and the engine
// draws a frame advanced by the same capped step. False when the render
// system ends the loop.
bool runPlayTurn(GameManager& manager, Ogre::Root& root, double elapsed);

void runMainLoop(Game& game, GameManager& manager);
