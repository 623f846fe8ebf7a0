// A game window destroyed by another program: see WindowLoss.h.
#include "platform/WindowLoss.h"

#include "app/Log.h"
#include "platform/TerminationSignals.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

XErrorHandler previousHandler = nullptr;
// The window SDL made and the one the renderer draws into inside it.
unsigned long watchedWindow = 0;
unsigned long watchedDrawnWindow = 0;

bool isWatched(unsigned long window)
{
    return window != 0 && (window == watchedWindow || window == watchedDrawnWindow);
}

void quitForLostWindow()
{
    if (!terminationRequested())
        logLine("The window was destroyed by another program");
    requestTermination();
}

// Drawing into, or taking down, a window that is gone names it in a
// BadWindow or BadDrawable error; Xlib's own handler would end the process.
int onXError(Display* display, XErrorEvent* error)
{
    const bool isGone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (isGone && isWatched(error->resourceid)) {
        quitForLostWindow();
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

// In front of whatever handler is installed now.
void watch()
{
    const XErrorHandler current = XSetErrorHandler(onXError);
    if (current != onXError)
        previousHandler = current;
}

} // namespace

void watchWindowLoss(unsigned long window, unsigned long drawnWindow)
{
    watchedWindow = window;
    watchedDrawnWindow = drawnWindow;
    watch();
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void destroyWatchedWindow(SDL_Window* window)
{
    watch();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* display = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.display
                                                                                             : nullptr;
    SDL_SetWindowFullscreen(window, 0);
    SDL_DestroyWindow(window);
    // Xlib reports errors as their answers arrive: a window already gone
    // answers its take-down now, while the watch still stands.
    if (display)
        XSync(display, False);
}

void noteWindowLoss(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& xevent = event.syswm.msg->msg.x11.event;
    if (xevent.type == DestroyNotify && isWatched(xevent.xdestroywindow.window))
        quitForLostWindow();
}

} // namespace platform
