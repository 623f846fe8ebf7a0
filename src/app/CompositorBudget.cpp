// Compositor texture memory, and a viewport chain held within its budget.
#include "app/CompositorBudget.h"

#include "app/Log.h"

#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorChain.h>
#include <OgreCompositorInstance.h>
#include <OgreCompositorManager.h>
#include <OgrePixelFormat.h>
#include <OgreViewport.h>

#include <SDL.h>

#include <algorithm>

namespace {

// The size a compositor's target may reach where no desktop can be asked:
// the game's own full-screen size.
constexpr float defaultTargetWidth = 1920.0f;
// Both defaults are used when SDL video is not initialised or the desktop mode of display 0 cannot
// be read.
constexpr float defaultTargetHeight = 1080.0f;


// A side's pixels; none for a side no renderer makes, which is left out
// whole.
std::uint64_t pixelsOf(float side) { return isMakeableSide(side) ? static_cast<std::uint64_t>(side) : 0; }

// Sums every texture definition. A 0.5 factor on a 1920 by 1080 target with one 4-byte format
// takes 960 * 540 * 4 = 2073600 bytes, and a side outside 1 to 8192 makes the texture count zero.
std::uint64_t techniqueBytes(const Ogre::CompositionTechnique& technique, const Ogre::Vector2& target)
{
    std::uint64_t bytes = 0;
    for (const auto* texture : technique.getTextureDefinitions()) {
        const std::uint64_t pixels =
            pixelsOf(textureSide(texture->width, texture->widthFactor, target.x))
            * pixelsOf(textureSide(texture->height, texture->heightFactor, target.y));
        // Each format in the list is its own surface, and a format whose element size reads as
        // zero still counts one byte a pixel.
        for (const Ogre::PixelFormat format : texture->formatList)
            bytes += pixels * std::max<std::uint64_t>(Ogre::PixelUtil::getNumElemBytes(format), 1);
    }
    return bytes;
}

} // namespace

float textureSide(Ogre::uint32 fixed, float factor, float target)
{
    // A fixed size wins over the factor: fixed 0, factor 0.25 and target 1920 give 480.
    return fixed != 0 ? static_cast<float>(fixed) : factor * target;
}

Ogre::Vector2 largestTargetSize()
{
    SDL_DisplayMode desktop;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        return Ogre::Vector2(static_cast<float>(desktop.w), static_cast<float>(desktop.h));
    return Ogre::Vector2(defaultTargetWidth, defaultTargetHeight);
}

std::uint64_t compositorBytes(Ogre::Compositor& compositor, const Ogre::Vector2& target)
{
    std::uint64_t bytes = 0;
    // A compositor is charged for its largest technique, not for their sum.
    for (unsigned short i = 0; i < compositor.getNumTechniques(); ++i)
        bytes = std::max(bytes, techniqueBytes(*compositor.getTechnique(i), target));
    return bytes;
}

Ogre::CompositorInstance* addCompositorWithinBudget(Ogre::Viewport& viewport, const std::string& name)
{
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    const Ogre::CompositorPtr compositor = compositors.getByName(name);
    if (!compositor)
        return nullptr;
    const Ogre::Vector2 target = largestTargetSize();
    std::uint64_t bytes = compositorBytes(*compositor, target);
    // Instances already in the chain are charged at the same target; a viewport without a chain
    // counts the new compositor alone.
    if (compositors.hasCompositorChain(&viewport))
        for (Ogre::CompositorInstance* instance : compositors.getCompositorChain(&viewport)->getCompositorInstances())
            bytes += compositorBytes(*instance->getCompositor(), target);
    if (bytes > compositorChainBytes) {
        // Sizes are shown in whole MB, rounded down by the shift; the viewport's chain is left
        // unchanged.
        logLine("[ERROR] compositor " + name + " left out: with the others of its viewport its textures would take "
                + std::to_string(bytes >> 20) + " MB, over " + std::to_string(compositorChainBytes >> 20) + " MB");
        return nullptr;
    }
    return compositors.addCompositor(&viewport, name);
}
