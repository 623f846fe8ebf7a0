// Text of overlay captions, counted and cut by code point. Ogre keeps a
// caption as UTF-16 and throws on a cut or invalid UTF-8 sequence, which would
// end the main loop; a text area builds geometry for every character of its
// caption, and a caption of millions of them took seconds a frame, so the
// screen never answered. Every caption goes through setCaptionText, which
// repairs the text (a bad sequence shows as U+FFFD) and cuts it to
// maxCaptionLength code points.
#pragma once

#include <cstddef>
#include <string>

namespace Ogre {
class OverlayElement;
}

// The most characters (code points) a caption shows.
constexpr std::size_t maxCaptionLength = 256;

std::size_t codePointCount(const std::string& text);
// Whether the text holds more than `count` code points; counts no further.
bool isLongerThan(const std::string& text, std::size_t count);
// The first `count` code points of the text, as valid UTF-8; reads no
// further into the text than they reach.
std::string firstCodePoints(const std::string& text, std::size_t count);
// A text longer than maxCaptionLength shows cut, and is named in one
// "[ERROR] " line with `file`, the file it was read from (empty for the
// program's own texts).
void setCaptionText(Ogre::OverlayElement& element, const std::string& text, const std::string& file);
