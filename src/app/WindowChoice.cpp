// The player's window beside what the desktop forced: see WindowChoice.h.
#include "app/WindowChoice.h"

// Both dimensions must match the forced size. For example, chosen 2560x1440 forced to 1824x1026: a
// window still at 1824x1026 stores 2560x1440.
WindowSize sizeToStore(const WindowChoice& choice, const WindowSize& current)
{
    const bool isAsForced = current.width == choice.forcedSize.width && current.height == choice.forcedSize.height;
    return isAsForced ? choice.chosenSize : current;
}

// The same rule applies to the place, on both coordinates.
StoredPosition placeToStore(const WindowChoice& choice, const StoredPosition& current)
{
    const bool isAsForced = current.x == choice.forcedPlace.x && current.y == choice.forcedPlace.y;
    return isAsForced ? choice.chosenPlace : current;
}
