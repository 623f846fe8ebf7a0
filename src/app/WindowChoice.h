// The window the player left, as the settings kept it, beside what this
// start's desktop made of it, and what of the two to store at the quit.
#pragma once

// A window's place as stored: its frame's corner on the desktop.
struct StoredPosition {
    int x = 0;
    int y = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// While the window stays as the desktop made it, the player's own size and
// place are the ones to keep: the next start may be on a desktop with room
// for them.
struct WindowChoice {
    WindowSize chosenSize;
    WindowSize forcedSize;
    StoredPosition chosenPlace;
    StoredPosition forcedPlace;
};

// What to store of a window of that size (the Game's) or at that place: the
// player's choice while the window is as the desktop forced it.
WindowSize sizeToStore(const WindowChoice& choice, const WindowSize& current);
StoredPosition placeToStore(const WindowChoice& choice, const StoredPosition& current);
