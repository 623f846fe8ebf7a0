// A game window destroyed by another program (a desktop's kill, `xdotool
// windowclose`): the game quits and saves as on a termination request, where
// Xlib would end the process on the first request that still names the window.
#pragma once

union SDL_Event;
struct SDL_Window;

namespace platform {

// From now on, an X error that only says one of these windows no longer
// exists asks for the quit; every other error goes on to the handler that
// was installed before. The windows' own destruction is reported as an SDL
// event, which `noteWindowLoss` looks at.
void watchWindowLoss(unsigned long window, unsigned long drawnWindow);

// Leaves full screen and destroys the window under the watch, which the
// renderer may have replaced by the handler it found when it went.
void destroyWatchedWindow(SDL_Window* window);

// A report that the watched window was destroyed asks for the quit.
void noteWindowLoss(const SDL_Event& event);

} // namespace platform
