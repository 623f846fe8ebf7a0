#include "app/CaptionText.h"

#include "app/Log.h"
#include "app/TextUtils.h"

#include <Overlay/OgreOverlayElement.h>

#include <algorithm>

namespace {

// The log tells one cut caption from another by its first characters.
constexpr std::size_t loggedStartLength = 24;

// The bytes of the first `count` code points: every byte that does not
// continue a sequence starts one.
std::size_t leadingBytes(const std::string& text, std::size_t count)
{
    std::size_t starts = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && starts++ == count)
            return i;
    return text.size();
}

// The caption's first characters, on one line of the log.
std::string captionStart(const std::string& text)
{
    std::string start = firstCodePoints(text, loggedStartLength);
    std::replace_if(start.begin(), start.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return start;
}

} // namespace

std::size_t codePointCount(const std::string& text) { return toWideString(text).size(); }

bool isLongerThan(const std::string& text, std::size_t count) { return leadingBytes(text, count) < text.size(); }

std::string firstCodePoints(const std::string& text, std::size_t count)
{
    return toNarrowString(toWideString(text.substr(0, leadingBytes(text, count))).substr(0, count));
}

void setCaptionText(Ogre::OverlayElement& element, const std::string& text, const std::string& file)
{
    if (!isLongerThan(text, maxCaptionLength)) {
        element.setCaption(Ogre::DisplayString(toNarrowString(toWideString(text))));
        return;
    }
    logLineOnce("[ERROR] " + (file.empty() ? std::string() : file + ": ") + "caption over the limit of "
                + std::to_string(maxCaptionLength) + " characters cut: " + captionStart(text));
    element.setCaption(Ogre::DisplayString(firstCodePoints(text, maxCaptionLength)));
}
