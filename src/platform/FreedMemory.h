// How the heap gives memory back to the system. The C library keeps freed
// pages resident for reuse by default, and after a large block is freed it
// puts blocks of that size in the heap as well: over a long session the
// program's resident size then creeps up while the memory in use stays level.
#pragma once

namespace platform {

// From now on, large blocks get mappings of their own, returned to the
// system when freed, whatever sizes were freed before, and the heap's top
// keeps a few megabytes freed for the next frame. Called once at start.
void keepLargeBlocksMapped();

// Returns every whole free page of the heap, not only those at its top; the
// memory stays usable. Both do nothing where the C library offers no way to.
void returnFreedMemory();

// Returns the heap's free pages once every so many seconds of the time it is
// given. Play frees memory between blocks that live on all through a level,
// and those pages would stay resident until the level is left; a pass over
// the heap takes about 0.2 ms in play, 1.4 ms at the most measured.
class FreedMemoryPace {
public:
    using Release = void (*)();

    explicit FreedMemoryPace(double intervalSeconds, Release release = returnFreedMemory);

    // Adds a frame's seconds; releases when the interval is full.
    void advance(double seconds);

private:
    double interval;
    Release release;
    double sinceRelease = 0.0;
};

} // namespace platform
