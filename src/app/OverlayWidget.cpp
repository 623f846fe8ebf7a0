// The widget's Ogre elements and their content: the panel, the overlay and
// the text area, the picture or text they show, visibility, text, Z order and
// dimming.
#include "app/OverlayWidget.h"

#include "app/CaptionText.h"
#include "app/OverlayTextFonts.h"
#include "app/ResourceLookup.h"
#include "app/TextUtils.h"
#include "core/materials/MaterialLookup.h"

#include <Overlay/OgreFont.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayContainer.h>
#include <Overlay/OgreOverlayManager.h>
#include <Overlay/OgrePanelOverlayElement.h>
#include <Overlay/OgreTextAreaOverlayElement.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include <sstream>

namespace {

// Used by every text's panel, and by a picture whose own material is not found.
const char* const defaultPictureMaterial = "defaultPicture";
// Widget Z orders stay within 300 to 337, because setZOrder wraps its value by zOrderRange.
constexpr unsigned baseZOrder = 300;
constexpr unsigned zOrderRange = 38;

} // namespace

OverlayWidget::OverlayWidget() { reset(); }

// Fields not copied keep their initial or reset values: timings, reveal progress, sizes, custom
// pixel and viewport sizes, aspect and letterbox factors. The Ogre pointers start null, so create
// builds elements belonging to this widget alone.
OverlayWidget::OverlayWidget(const OverlayWidget& source, bool withoutOgreObjects)
{
    reset();
    isFitWidth = source.isFitWidth;
    isAnchored = source.isAnchored;
    horizontalAlignment = source.horizontalAlignment;
    verticalAlignment = source.verticalAlignment;
    appearDuration = source.appearDuration;
    holdDuration = source.holdDuration;
    disappearDuration = source.disappearDuration;
    colour = source.colour;
    isFadeIn = source.isFadeIn;
    isFadeOut = source.isFadeOut;
    slideStart = source.slideStart;
    slideEnd = source.slideEnd;
    position = source.position;
    scaleX = source.scaleX;
    scaleY = source.scaleY;
    spareFactor = source.spareFactor;
    revealInterval = source.revealInterval;
    fontName = source.fontName;
    charHeight = source.charHeight;
    startAngle = source.startAngle;
    endAngle = source.endAngle;
    startScale = source.startScale;
    endScale = source.endScale;
    text = source.text;
    textSource = source.textSource;
    isText = source.isText;
    pictureName = source.pictureName;
    slideInDirection = source.slideInDirection;
    slideOutDirection = source.slideOutDirection;
    // Copied as stored, not passed through setZOrder again.
    zOrder = source.zOrder;
    isDarken = source.isDarken;
    spareFlag = source.spareFlag;
    isWindowFrame = source.isWindowFrame;
    isPixelSize = source.isPixelSize;
    isCustomPixel = source.isCustomPixel;
    isPlacedInWindow = source.isPlacedInWindow;
    isSlideIn = source.isSlideIn;
    isSlideOut = source.isSlideOut;
    isScaleIn = source.isScaleIn;
    isScaleOut = source.isScaleOut;
    isRotateIn = source.isRotateIn;
    isRotateOut = source.isRotateOut;
    anchor = source.anchor;
    // create names elements after this object's address, so the copy's elements never clash with
    // the source's.
    if (!withoutOgreObjects)
        create();
}

OverlayWidget::~OverlayWidget() { destroyOverlays(); }

// The Ogre elements are not settings: they stay with the widget.
void OverlayWidget::reset()
{
    isFitWidth = false;
    isAnchored = false;
    elapsed = 0.0;
    shownTime = 0.0;
    appearTime = 0.0;
    disappearTime = 0.0;
    appearDuration = 0.5f;
    holdDuration = 5.0f;
    disappearDuration = 0.5f;
    scaleX = 0.5f;
    scaleY = 0.5f;
    pixelWidth = 256.0f;
    pixelHeight = 256.0f;
    spareFactor = 1.0f;
    revealInterval = 0.0f;
    revealTimer = 0.0f;
    revealedCount = 0;
    transitionState = 0;
    isFadeIn = true;
    isFadeOut = true;
    slideStart = Ogre::Vector2::ZERO;
    slideEnd = Ogre::Vector2::ZERO;
    position = Ogre::Vector2::ZERO;
    startAngle = 0.0f;
    endAngle = 0.0f;
    startScale = Ogre::Vector2(100.0f, 100.0f);
    endScale = Ogre::Vector2(100.0f, 100.0f);
    slideInDirection = 0;
    slideOutDirection = 0;
    isSlideIn = false;
    isSlideOut = false;
    isScaleIn = false;
    isScaleOut = false;
    isRotateIn = false;
    isRotateOut = false;
    text = "text";
    textSource.clear();
    displayedText.clear();
    // untyped makes the next typewriter step remake the caption.
    typedCount = untyped;
    fontName = fallbackFont;
    pictureName.clear();
    charHeight = 32;
    horizontalAlignment = 0;
    verticalAlignment = 0;
    isText = true;
    zOrder = baseZOrder;
    spareFlag = false;
    isWindowFrame = false;
    isPixelSize = false;
    isCustomPixel = false;
    isPlacedInWindow = false;
    longestLine.clear();
    longestLineLength = 0.0f;
    lineCount = 0.0f;
    colour = Ogre::ColourValue::White;
    customViewportWidth = 0.0f;
    customViewportHeight = 0.0f;
    // 16:9 as a float.
    referenceAspect = 1.7777778f;
    factorX = 1.0f;
    factorY = 1.0f;
    isDarken = false;
    anchor = nullptr;
}

// The widget's address as text: unique among the living widgets.
std::string OverlayWidget::elementName() const
{
    std::ostringstream name;
    // Printed as a pointer. The text area uses the same name with a leading t, so the two Ogre
    // element names stay distinct.
    name << static_cast<const void*>(this);
    return name.str();
}

void OverlayWidget::create()
{
    // Earlier elements are destroyed first, so create may be called again on a live widget.
    destroyOverlays();
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    const std::string name = elementName();
    panel = static_cast<Ogre::OverlayContainer*>(overlays.createOverlayElement("Panel", name));
    panel->setMetricsMode(Ogre::GMM_RELATIVE);
    panel->setHorizontalAlignment(Ogre::GHA_CENTER);
    panel->setVerticalAlignment(Ogre::GVA_CENTER);
    panel->setDimensions(1.0f, 1.0f);
    panel->setPosition(0.0f, 0.0f);
    overlay = overlays.create(name);
    overlay->add2D(panel);
    // Created hidden; only setVisible shows it.
    overlay->setZOrder(static_cast<Ogre::ushort>(zOrder));
    overlay->hide();
    createContent();
    // Sizes and places the new content from the current settings, so the settings must be filled
    // in before create.
    fitToViewport();
}

void OverlayWidget::createContent()
{
    // Before create there is no panel, and nothing is built.
    if (!panel)
        return;
    // A text's panel only groups its text: drawn, it would blend a quad over
    // the whole window for every text on screen, which a screen of many
    // texts (the high-score table) cannot afford.
    static_cast<Ogre::PanelOverlayElement*>(panel)->setTransparent(isText);
    if (isText)
        createTextContent();
    else
        createPictureContent();
}

void OverlayWidget::createPictureContent()
{
    // An empty picture name skips the lookup; a missing material falls back to the default one.
    Ogre::MaterialPtr material = pictureName.empty() ? Ogre::MaterialPtr() : findMaterial(pictureName);
    if (!material)
        material = findMaterial(defaultPictureMaterial);
    panel->setMaterial(material);
}

void OverlayWidget::createTextContent()
{
    panel->setMaterial(findMaterial(defaultPictureMaterial));
    // An empty font name leaves a text widget with its panel only and no text area.
    if (fontName.empty())
        return;
    // Made once and kept across later createContent calls.
    if (!textArea) {
        Ogre::OverlayElement* element =
            Ogre::OverlayManager::getSingleton().createOverlayElement("TextArea", "t" + elementName());
        textArea = static_cast<Ogre::TextAreaOverlayElement*>(element);
        textArea->setMetricsMode(Ogre::GMM_RELATIVE);
        panel->addChild(textArea);
    }
    textArea->setDimensions(1.0f, 1.0f);
    // Ogre throws for a font it does not know or cannot load; without the
    // fallback font the text area stays without one and draws nothing.
    if (!fontLoads(fontName))
        fontName = fallbackFont;
    // Checked again because the fallback font may fail as well; font_name is then never set.
    if (fontLoads(fontName))
        textArea->setParameter("font_name", fontName);
    textArea->setParameter("horz_align", "center");
    textArea->setParameter("vert_align", "center");
    textArea->setColour(colour);
    textArea->show();
    setCaptionText(*textArea, text, textSource);
    typedCount = untyped;
    // Every text widget is darkened, so dimming and fades scale its RGB as well as its alpha.
    isDarken = true;
    // The colour is drawn premultiplied (the darken flag scales it by alpha).
    if (const Ogre::MaterialPtr& material = textArea->getMaterial())
        material->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    // Stored in wide characters for the text-measuring code before the character height is
    // recomputed.
    longestLine = longestTextLine(toWideString(text));
    updateCharHeight();
}

void OverlayWidget::destroyOverlays()
{
    // With no overlay, create never ran or the elements are already gone.
    if (!overlay)
        return;
    // At shutdown the overlay system may already have freed every element.
    if (Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr()) {
        if (textArea)
            panel->removeChild(textArea->getName());
        overlays->destroy(overlay);
        overlays->destroyOverlayElement(panel);
        if (textArea)
            overlays->destroyOverlayElement(textArea);
    }
    // Cleared even when the manager is gone, so a second call does nothing.
    overlay = nullptr;
    panel = nullptr;
    textArea = nullptr;
}

void OverlayWidget::setVisible(bool visible)
{
    if (!overlay)
        return;
    if (!visible) {
        overlay->hide();
        return;
    }
    overlay->show();
    // Only a picture whose material is found gets an alpha: full for window frames and pixel-sized
    // pictures, 0.8 for the rest.
    if (!isText && !pictureName.empty() && findMaterial(pictureName))
        applyPictureAlpha(isWindowFrame || isPixelSize ? 1.0f : 0.8f);
}

// Through custom parameter 1 of the panel when the material has a fragment
// program to read it, else through texture unit 0's alpha blending.
void OverlayWidget::applyPictureAlpha(float alpha)
{
    // Null when there is no panel or no first pass; nothing changes then.
    Ogre::Pass* pass = panel ? passAt(panel->getMaterial(), 0, 0) : nullptr;
    if (!pass)
        return;
    if (pass->hasFragmentProgram()) {
        panel->setCustomParameter(1, Ogre::Vector4(1.0f, 1.0f, 1.0f, alpha));
        return;
    }
    if (Ogre::TextureUnitState* unit = unitAt(pass, 0))
        unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f, alpha);
}

void OverlayWidget::setText(const std::string& newText)
{
    // The same text changes nothing, and the typewriter's count is kept.
    if (newText == text)
        return;
    text = newText;
    // Without a text area the text is only stored and is shown once the content is created.
    if (textArea)
        setCaptionText(*textArea, text, textSource);
    typedCount = untyped;
    updateCharHeight();
}

void OverlayWidget::setZOrder(std::uint16_t value)
{
    // For example, a value of 40 gives 300 + 40 % 38 = 302; values 0 to 37 map one to one.
    zOrder = baseZOrder + value % zOrderRange;
    if (overlay)
        overlay->setZOrder(static_cast<Ogre::ushort>(zOrder));
}

void OverlayWidget::setDimmed(bool dimmed)
{
    // Pictures, and texts without a font, have no text area and are never dimmed.
    if (!textArea)
        return;
    // Alpha becomes k, replacing the colour's own alpha. A darkened text also scales its RGB, so
    // dimmed white becomes (0.5, 0.5, 0.5, 0.5).
    const float k = dimmed ? 0.5f : 1.0f;
    Ogre::ColourValue shown(colour.r, colour.g, colour.b, k);
    if (isDarken) {
        shown.r *= k;
        shown.g *= k;
        shown.b *= k;
    }
    textArea->setColour(shown);
}
