// A widget's text: the typewriter that reveals it one character (code point)
// at a time with a tick of the text sound, and the measures of its lines.
#include "app/OverlayWidget.h"

#include "app/AudioService.h"
#include "app/CaptionText.h"
#include "app/GlyphAspects.h"
#include "app/ResourceLookup.h"
#include "app/TextUtils.h"
#include "app/WidgetTiming.h"
#include "core/Game.h"

#include <Overlay/OgreFont.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlayManager.h>
#include <Overlay/OgreTextAreaOverlayElement.h>

#include <algorithm>

namespace {

// A charHeight of 20 gives 20 x 0.0025 = 0.05 of the screen's height.
constexpr float charHeightUnit = 0.0025f;

// Returns an empty pointer when fontLoads fails, so callers test the result before use.
Ogre::FontPtr loadedFont(const std::string& name)
{
    return fontLoads(name) ? Ogre::FontManager::getSingleton().getByName(name) : Ogre::FontPtr();
}

} // namespace

void OverlayWidget::updateTypewriter(double dt)
{
    if (!textArea)
        return;
    // The text's code points are recounted only when it changes, and typedCount is reset so that
    // the new text's prefix is set even if its count matches the old one.
    if (text != countedText) {
        countedText = text;
        countedLength = static_cast<int>(codePointCount(text));
        typedCount = untyped;
    }
    if (revealInterval <= 0.0f) {
        if (revealedCount != countedLength) {
            displayedText = text;
            setCaptionText(*textArea, text, textSource);
            revealedCount = countedLength;
        }
        return;
    }
    // The tick sound plays only on the frames where revealNextCharacter reports a newly revealed
    // character.
    if (revealNextCharacter(revealTimer, revealedCount, revealInterval, dt, countedLength)) {
        const Game& game = *Game::getSingletonPtr();
        playSound(game.textSound, game.textSoundVolume, noSoundPosition, false);
    }
    // Clamps the count so that a text shorter than the one before is never asked for more code
    // points than it has.
    revealedCount = std::min(revealedCount, countedLength);
    // The caption is set only when the revealed count changes, not every frame.
    if (revealedCount == typedCount)
        return;
    typedCount = revealedCount;
    displayedText = firstCodePoints(text, static_cast<std::size_t>(revealedCount));
    setCaptionText(*textArea, displayedText, textSource);
}

Ogre::Vector2 measureTextLines(const std::string& text)
{
    const std::wstring wide = toWideString(text);
    std::size_t longest = 0;
    std::size_t lines = 1;
    std::size_t lineStart = 0;
    // Running one index past the end measures a last line that has no newline. "ab\ncde" gives (3,
    // 2), "" gives (0, 1) and "ab\n" gives (2, 2).
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && wide[i] != L'\n')
            continue;
        longest = std::max(longest, i - lineStart);
        lineStart = i + 1;
        if (i < wide.size())
            ++lines;
    }
    return Ogre::Vector2(static_cast<float>(longest), static_cast<float>(lines));
}

std::wstring longestTextLine(const std::wstring& text)
{
    std::wstring longest;
    std::size_t lineStart = 0;
    // On ties, the first longest line wins, since the test is strict: "ab\ncd" returns "ab". The
    // loop ends once lineStart passes the end.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find(L'\n', lineStart);
        if (lineEnd == std::wstring::npos)
            lineEnd = text.size();
        if (lineEnd - lineStart > longest.size())
            longest = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
    }
    return longest;
}

float measureTextWidth(const OverlayWidget& widget)
{
    const Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    const float vw = static_cast<float>(overlays.getViewportWidth());
    const float vh = static_cast<float>(overlays.getViewportHeight());
    // Returns 0 for a viewport without a size. Otherwise it returns a share of the viewport's
    // width: for scaled widgets, height units are turned into width units through vh / vw.
    if (!(vw > 0.0f && vh > 0.0f))
        return 0.0f;
    const bool unscaled = widget.isWindowFrame || widget.isPixelSize;
    const float sum = static_cast<float>(widget.charHeight) * widget.textFit(vw / vh) * widget.measuredGlyphAspects();
    return unscaled ? sum * charHeightUnit : sum * charHeightUnit * vh / vw;
}

float OverlayWidget::measuredGlyphAspects() const
{
    // A font that fails to load caches 0 as well, so it is not tried again until fontName or
    // longestLine changes.
    if (measured.isValid && measured.fontName == fontName && measured.line == longestLine)
        return measured.glyphAspects;
    const Ogre::FontPtr font = loadedFont(fontName);
    measured.glyphAspects = font ? lineGlyphAspects(*font, longestLine) : 0.0f;
    measured.fontName = fontName;
    measured.line = longestLine;
    measured.isValid = true;
    return measured.glyphAspects;
}
