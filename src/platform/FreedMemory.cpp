#include "platform/FreedMemory.h"

// Any header of the C library tells which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// The C library's own starting value: decoded pictures and the renderer's
// buffers lie above it, the game's objects below.
constexpr int largeBlockBytes = 128 * 1024;
// Free memory the heap's top keeps between the paced releases. A frame of
// many draws on a software renderer takes a few megabytes there and frees
// them at the next frame's start; given back at once, they cost page faults
// and a flush of every processor's address cache each frame: a HUD of a
// thousand elements drew 2 frames a second instead of 30, the sample's
// first level 15 % fewer than it can. returnFreedMemory still hands them back.
constexpr int keptTopBytes = 4 * 1024 * 1024;

} // namespace

void keepLargeBlocksMapped()
{
#if defined(__GLIBC__)
    // Setting the bar also stops the library from raising the heap top's
    // free memory to twice the largest block freed; that is set here too,
    // whatever was freed before.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, keptTopBytes);
#endif
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

FreedMemoryPace::FreedMemoryPace(double intervalSeconds, Release release)
    : interval(intervalSeconds), release(release)
{
}

void FreedMemoryPace::advance(double seconds)
{
    sinceRelease += seconds;
    if (sinceRelease < interval)
        return;
    sinceRelease = 0.0;
    release();
}

} // namespace platform
