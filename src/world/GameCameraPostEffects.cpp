// The switches of the level's post-effect compositors and of the vignette
// overlay, by the level's settings and the player's post-effect settings.
#include "world/GameCamera.h"

#include "app/CompositorSwitch.h"
#include "core/Game.h"
#include "play/Level.h"

#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayElement.h>
#include <Overlay/OgreOverlayManager.h>
#include <OgreCompositorInstance.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace {

// Null when there is no overlay manager or no overlay of that name.
Ogre::Overlay* vignetteOverlay()
{
    Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr();
    return overlays ? overlays->getByName("EditorVignette") : nullptr;
}

// IsPostCC alone is not enough: Brightness 1.2 with the others at 1 counts, while all four at 1 do
// not.
bool isColourCorrected(const Level& level)
{
    return level.IsPostCC && (level.Brightness != 1.0f || level.Contrast != 1.0f || level.Saturation != 1.0f ||
                              level.Gamma != 1.0f);
}

} // namespace

// Changes the shared material of the overlay element; LBX_BLEND_MANUAL gives strength × texture +
// (1 − strength) × current, so 0.3 shows 30% of the picture over 70% of what lies behind it.
void GameCamera::setVignetteStrength(float strength)
{
    Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr();
    if (!overlays || !overlays->hasOverlayElement("PostFX/Vignette"))
        return;
    const Ogre::MaterialPtr& material = overlays->getOverlayElement("PostFX/Vignette")->getMaterial();
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() == 0)
        return;
    pass->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_BLEND_MANUAL, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT,
                                                      Ogre::ColourValue::White, Ogre::ColourValue::White, strength);
}

void GameCamera::applyPostEffects()
{
    if (!level)
        return;
    const Game& game = *Game::getSingletonPtr();
    // Each compositor is on only when its effect would change the picture: TV needs an intensity
    // above 0, pixelate a size other than 1.
    if (level->isPostEffects && game.postFX) {
        switchCompositor(level->colourCompositor,
                         level->isPostNoise || level->isPostChromatic || isColourCorrected(*level));
        switchCompositor(level->tvCompositor, level->isPostTV && level->TV_intensity > 0.0f);
        switchCompositor(level->pixelateCompositor, level->IsPostPixel && level->pixelSize != 1.0f);
        Ogre::Overlay* vignette = vignetteOverlay();
        if (!level->isPostVignette) {
            if (vignette)
                vignette->hide();
        } else if (vignette) {
            vignette->show();
            setVignetteStrength(level->Vignette_strength);
        }
    }
    // The outline follows only the player's settings, not the level's isPostEffects.
    if (game.postFX && game.IsPostFXOutline)
        switchCompositor(level->fourthCompositor, true);
    level->resizePostEffects();
}

void GameCamera::disablePostEffects()
{
    if (!level)
        return;
    const Game& game = *Game::getSingletonPtr();
    if (game.postFX) {
        // The colour compositor is always switched off; TV and pixelate are switched off only on a
        // level that uses post effects.
        switchCompositor(level->colourCompositor, false);
        if (level->isPostEffects) {
            switchCompositor(level->tvCompositor, false);
            switchCompositor(level->pixelateCompositor, false);
        }
        if (Ogre::Overlay* vignette = vignetteOverlay())
            vignette->hide();
        level->resizePostEffects();
    }
    if (game.postFX && game.IsPostFXOutline && level->fourthCompositor) {
        // The outline is switched on here, not off, and told of the resize, so it stays on while
        // the others are off.
        switchCompositor(level->fourthCompositor, true);
        if (level->fourthCompositor)
            level->fourthCompositor->notifyResized();
    }
}
