// What a compositor's textures take in memory at the largest target they
// meet, and the budget of a viewport's chain of compositors: each texture
// within what renderers make is not enough, as sixteen of 8192 pixels a side
// take gigabytes and freeze the picture.
#pragma once

#include <OgreVector.h>

#include <cstdint>
#include <string>

namespace Ogre {
class Compositor;
class CompositorInstance;
class Viewport;
} // namespace Ogre

// The bytes all compositors of one viewport may take together: twice a
// texture of the longest side in 8-bit colour, some sixty full-screen ones.
inline constexpr std::uint64_t compositorChainBytes = std::uint64_t{512} << 20;

// The longest side of a texture a compositor may ask for. Renderers make
// 8192 at least, and such a texture already takes 256 MB; 65536 makes the
// frame buffer incomplete.
inline constexpr float longestTextureSide = 8192.0f;

// Whether a side can be made; a factor that is no number gives no side.
inline bool isMakeableSide(float side) { return side >= 1.0f && side <= longestTextureSide; }

// A texture's side: its own number of pixels, or the target's times its factor.
float textureSide(Ogre::uint32 fixed, float factor, float target);

// The largest size a compositor's target reaches: the desktop's, which no
// window of the game outgrows.
Ogre::Vector2 largestTargetSize();

// The bytes of the textures of the compositor's largest technique on a
// target of that size; a texture's every surface counted.
std::uint64_t compositorBytes(Ogre::Compositor& compositor, const Ogre::Vector2& target);

// Adds the compositor to the viewport's chain, unless the chain's
// compositors would take more than compositorChainBytes with it: it is then
// named and left out (null), as it is when it does not exist.
Ogre::CompositorInstance* addCompositorWithinBudget(Ogre::Viewport& viewport, const std::string& name);
