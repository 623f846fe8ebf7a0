// A widget's appearance and disappearance: the set-up of each appearance and
// the frame that runs the transition clocks, the fade, the slide, the scale
// and the rotation.
#include "app/OverlayWidget.h"

#include "app/CaptionText.h"
#include "app/TextUtils.h"
#include "app/WidgetTiming.h"
#include "core/materials/MaterialLookup.h"
#include "core/materials/PictureMaterials.h"

#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayContainer.h>
#include <Overlay/OgreTextAreaOverlayElement.h>
#include <OgrePass.h>

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float percent = 0.01f;

} // namespace

// Resets every clock and the typewriter before each appearance. The order matters: fitToViewport
// must run before scrollTo, whose letterbox factors it sets. lineCount must be measured before
// updateCharHeight, which multiplies it into the text's top.
void OverlayWidget::setupAnimation()
{
    elapsed = 0.0;
    shownTime = 0.0;
    appearTime = 0.0;
    disappearTime = 0.0;
    revealedCount = 0;
    revealTimer = 0.0f;
    // Without a slide-in, the slide starts where the widget rests.
    slideStart = position;
    displayedText.clear();
    // Forgets the count that was typed last, so the next updateTypewriter compares revealedCount
    // with this marker rather than with a count left from an earlier appearance.
    typedCount = untyped;
    // With no reveal interval, the whole text counts as revealed from the first frame.
    if (revealInterval <= 0.0f)
        revealedCount = static_cast<int>(codePointCount(text));
    longestLine = longestTextLine(toWideString(text));
    const Ogre::Vector2 lines = measureTextLines(text);
    longestLineLength = lines.x;
    lineCount = lines.y;
    fitToViewport();
    if (isSlideIn)
        slideStart = slideInStart(position, slideInDirection);
    if (isSlideOut)
        slideEnd = slideOutEnd(position, slideOutDirection);
    // Undoes the scale and rotation a previous disappearance may have left, and puts the overlay
    // back at its resting place.
    if (overlay) {
        scrollTo(position);
        overlay->setScale(1.0f, 1.0f);
        overlay->setRotate(Ogre::Radian(0.0f));
    }
    if (isText) {
        // Sets the full colour again, so a text that faded out last time starts opaque.
        if (textArea)
            textArea->setColour(colour);
        updateCharHeight();
        return;
    }
    if (pictureName.empty() || !panel)
        return;
    // Only a vertex program on pass 0 of technique 0 of the picture's material gets custom
    // parameter 1 set to all ones, along with the elapsed time.
    const Ogre::Pass* pass = passAt(findMaterial(pictureName), 0, 0);
    if (pass && pass->hasVertexProgram()) {
        panel->setCustomParameter(1, Ogre::Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        setElapsedTimeParameter(*panel, pictureName);
    }
}

// Runs every frame. The transition clocks advance first, so the fade, slide, scale and rotation
// all read this frame's times.
void OverlayWidget::update(double dt, const Ogre::Vector3& point)
{
    if (isAnchored)
        placeAt3D(point);
    elapsed += dt;
    // While appearing, the overlay is shown again and the text height is refitted on every frame.
    if (transitionState == transitionAppearing) {
        if (isText)
            updateCharHeight();
        if (overlay)
            overlay->show();
        appearTime = advanceTransition(appearTime, dt, appearDuration);
    } else if (transitionState == transitionDisappearing) {
        disappearTime = advanceTransition(disappearTime, dt, disappearDuration);
    }
    // shownTime grows only once elapsed is positive: a first frame with a dt of 0 leaves both
    // clocks at 0.
    if (elapsed > 0.0)
        shownTime += dt;
    updateTypewriter(dt);
    updateFadeIn();
    animateScroll();
    animateScale();
    animateRotation();
}

void OverlayWidget::updateFadeIn()
{
    // Does nothing without a panel and material, or without either a text area or a picture.
    // Outside a fading transition, the colour is left as it is.
    if (!panel || !panel->getMaterial() || (!textArea && pictureName.empty()))
        return;
    float alpha;
    if (transitionState == transitionAppearing && isFadeIn)
        alpha = fadeInAlpha(appearTime, appearDuration);
    else if (transitionState == transitionDisappearing && isFadeOut)
        alpha = fadeOutAlpha(disappearTime, disappearDuration);
    else
        return;
    if (!textArea) {
        applyPictureAlpha(alpha);
        return;
    }
    Ogre::ColourValue shown(colour.r, colour.g, colour.b, alpha);
    // Darkening also scales the colour by alpha, so white at alpha 0.5 becomes (0.5, 0.5, 0.5,
    // 0.5) and fades towards black.
    if (isDarken) {
        shown.r *= alpha;
        shown.g *= alpha;
        shown.b *= alpha;
    }
    textArea->setColour(shown);
}

void OverlayWidget::animateScroll()
{
    if (!overlay)
        return;
    Ogre::Vector2 place;
    // Once a clock passes its duration, nothing is set and the last place stays. For example,
    // slideStart (-1, 0), position (0, 0) and an ease of 0.5 give (-0.5, 0).
    if (transitionState == transitionAppearing && isSlideIn && appearTime <= appearDuration)
        place = slideStart + (position - slideStart) * easeIn(appearTime, appearDuration);
    else if (transitionState == transitionDisappearing && isSlideOut && disappearTime <= disappearDuration)
        place = position + (slideEnd - position) * easeOut(disappearTime, disappearDuration);
    else
        return;
    scrollTo(place);
}

void OverlayWidget::scrollTo(const Ogre::Vector2& place)
{
    // Window-placed widgets scroll by the place as given; all others are scaled by the letterbox
    // factors fitToViewport computed. The caller must have checked overlay.
    if (isPlacedInWindow)
        overlay->setScroll(place.x, place.y);
    else
        overlay->setScroll(place.x * factorX, place.y * factorY);
}

void OverlayWidget::animateScale()
{
    if (!overlay)
        return;
    Ogre::Vector2 scale;
    // A startScale of 50 with an ease of 0.5 gives 0.5 + 0.5 x 0.5 = 0.75. Scaling out runs from 1
    // towards endScale percent.
    if (transitionState == transitionAppearing && isScaleIn && appearTime <= appearDuration) {
        const Ogre::Vector2 start = startScale * percent;
        scale = start + (Ogre::Vector2::UNIT_SCALE - start) * easeIn(appearTime, appearDuration);
    } else if (transitionState == transitionDisappearing && isScaleOut && disappearTime <= disappearDuration) {
        const Ogre::Vector2 change = endScale * percent - Ogre::Vector2::UNIT_SCALE;
        scale = Ogre::Vector2::UNIT_SCALE + change * easeOut(disappearTime, disappearDuration);
    } else {
        return;
    }
    overlay->setScale(scale.x, scale.y);
}

void OverlayWidget::animateRotation()
{
    if (!overlay)
        return;
    float angle = 0.0f;
    // Appearing turns from startAngle back to 0: 90 degrees with an ease of 0.25 gives 67.5.
    // Disappearing turns from 0 towards endAngle.
    if (transitionState == transitionAppearing && isRotateIn && appearTime <= appearDuration)
        angle = startAngle - startAngle * easeIn(appearTime, appearDuration);
    else if (transitionState == transitionDisappearing && isRotateOut && disappearTime <= disappearDuration)
        angle = endAngle * easeOut(disappearTime, disappearDuration);
    else
        return;
    overlay->setRotate(Ogre::Radian(angle * degreesToRadians));
}
