#include "app/WindowLayout.h"

#include <SDL_video.h>

#include <algorithm>

namespace {

constexpr std::uint32_t windowedFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr std::uint32_t fullscreenFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI;
constexpr std::uint32_t desktopFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;

constexpr int minimumWidth = 1280;
constexpr int minimumHeight = 720;
constexpr int portraitMinimumWidth = 540;
// Where a window with a negative stored position goes.
constexpr int unplacedOffset = 64;
// A windowed window keeps this share of the room the desktop leaves it.
constexpr double desktopShare = 0.95;
constexpr double portraitAspect = 0.75;

// Sizes are worked out in 64 bits: a stored size near INT_MAX plus a
// position must not wrap round.
int clampSize(long long size, int room)
{
    return static_cast<int>(std::clamp<long long>(size, 1, std::max(room, 1)));
}

// Whether a window of that size at that place lies wholly on the desktop.
bool liesOn(long long position, long long size, int desktop)
{
    return position + size <= desktop;
}

// Whether it lies within the room the desktop leaves a window.
bool fitsAt(long long position, long long size, int desktop)
{
    return position + size <= desktopShare * desktop;
}

// The room the desktop leaves a window at that place shrinks it; it never
// makes the window larger than the player left it.
long long fittedSize(long long position, long long size, int desktop)
{
    if (fitsAt(position, size, desktop))
        return size;
    return std::min(size, static_cast<long long>((desktop - position) * desktopShare));
}

void fitWindowed(WindowLayout& layout, int posX, int posY, int desktopWidth, int desktopHeight)
{
    // A window wholly on the desktop keeps its place, however near an edge.
    // One that would lie partly off it (a place kept from a larger desktop,
    // or a window moved partly off this one) is centred as on a first
    // start, then fitted.
    if (!liesOn(posX, layout.width, desktopWidth) || !liesOn(posY, layout.height, desktopHeight))
        posX = posY = 0;
    const long long height = fittedSize(posY, layout.height, desktopHeight);
    long long width = fittedSize(posX, layout.width, desktopWidth);
    if (layout.isDesktopPortrait)
        width = static_cast<long long>(height * portraitAspect);
    layout.width = clampSize(width, desktopWidth - posX);
    layout.height = clampSize(height, desktopHeight - posY);
    layout.centred = posX == 0 && posY == 0;
    layout.x = posX;
    layout.y = posY;
}

// A full-screen size of 0 means none was chosen: the desktop's is taken.
unsigned fullScreenSize(unsigned requested, int desktop)
{
    return requested == 0 ? static_cast<unsigned>(desktop) : std::min(requested, static_cast<unsigned>(desktop));
}

} // namespace

WindowLayout computeWindowLayout(const WindowRequest& request, int desktopWidth, int desktopHeight)
{
    desktopWidth = std::max(desktopWidth, 1);
    desktopHeight = std::max(desktopHeight, 1);
    WindowLayout layout;
    layout.width = std::max(request.width, minimumWidth);
    layout.height = std::max(request.height, minimumHeight);
    const int posX = request.posX < 0 ? unplacedOffset : request.posX;
    const int posY = request.posY < 0 ? unplacedOffset : request.posY;
    layout.isDesktopPortrait = desktopWidth < desktopHeight;
    layout.mode = request.fullscreen == windowedMode || request.fullscreen == fullScreenMode ? request.fullscreen
                                                                                             : desktopFullScreenMode;
    layout.fullScreenWidth = fullScreenSize(request.fullScreenWidth, desktopWidth);
    layout.fullScreenHeigth = fullScreenSize(request.fullScreenHeigth, desktopHeight);

    if (layout.mode == windowedMode) {
        fitWindowed(layout, posX, posY, desktopWidth, desktopHeight);
        layout.createWidth = layout.width;
        layout.createHeight = layout.height;
        layout.flags = windowedFlags;
    } else if (layout.mode == fullScreenMode) {
        // The windowed size is kept for a later switch to a window.
        layout.width = clampSize(layout.width, desktopWidth);
        layout.height = clampSize(layout.height, desktopHeight);
        layout.createWidth = static_cast<int>(layout.fullScreenWidth);
        layout.createHeight = static_cast<int>(layout.fullScreenHeigth);
        layout.flags = fullscreenFlags;
    } else {
        layout.width = desktopWidth;
        layout.height = desktopHeight;
        layout.createWidth = layout.width;
        layout.createHeight = layout.height;
        layout.flags = desktopFlags;
    }
    // SDL enlarges a window below its minimum, and the render window would
    // not follow: the minimum never exceeds the window made.
    layout.minWidth = std::min(layout.isDesktopPortrait ? portraitMinimumWidth : minimumWidth, layout.createWidth);
    layout.minHeight = std::min(minimumHeight, layout.createHeight);
    return layout;
}

StoredPosition storedWindowPosition(int clientX, int clientY, const WindowBorders& borders)
{
    return {clientX - borders.left, clientY - borders.top};
}

WindowChoice windowChoice(const WindowRequest& request, const WindowLayout& layout, int desktopWidth,
                          int desktopHeight)
{
    WindowChoice choice;
    choice.chosenSize = {std::max(request.width, minimumWidth), std::max(request.height, minimumHeight)};
    choice.forcedSize = {layout.width, layout.height};
    choice.chosenPlace = {request.posX < 0 ? unplacedOffset : request.posX,
                          request.posY < 0 ? unplacedOffset : request.posY};
    choice.forcedPlace = choice.chosenPlace;
    // Where SDL centres a window: the place it is found at while nobody moved it.
    const bool isPlaceForced = layout.mode == windowedMode && layout.centred
                               && (choice.chosenPlace.x != 0 || choice.chosenPlace.y != 0);
    if (isPlaceForced)
        choice.forcedPlace = {(desktopWidth - layout.createWidth) / 2, (desktopHeight - layout.createHeight) / 2};
    return choice;
}
