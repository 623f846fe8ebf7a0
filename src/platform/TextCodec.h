// Conversion between UTF-8 text and wide text. wchar_t holds UTF-32 on this
// platform, so the conversion is done here rather than by the C library's
// locale-dependent functions. Malformed input never throws: every invalid or
// cut sequence becomes U+FFFD.
#pragma once

#include <string>

namespace platform {

std::wstring utf8ToWide(const std::string& text);

std::string wideToUtf8(const std::wstring& text);

// UTF-16 text of either byte order, without its byte order mark, as UTF-8;
// an unpaired surrogate and a last odd byte become U+FFFD.
std::string utf16ToUtf8(const std::string& bytes, bool isBigEndian);

} // namespace platform
