/*
 * Converts text between UTF-8, wide strings and UTF-16 bytes without throwing. decodeOne reads one
 * UTF-8 sequence per call, checking it against the lead byte's SequenceRule. appendUtf8 writes one
 * code point. isScalarValue screens every value written, so surrogates and values past U+10FFFF
 * come out as U+FFFD. Each public function walks its input once into a string reserved to the
 * input's length.
 */
#include "platform/TextCodec.h"

#include "app/ByteOrder.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct SequenceRule {
    int length;               // total bytes, 0 for a byte that cannot start a sequence
    unsigned char secondLow;  // the allowed range of the second byte rules out
    unsigned char secondHigh; // overlong forms, surrogates and code points above U+10FFFF
};

// Only the second byte's range differs between leads. E0 needs A0..BF because E0 80..9F would be
// an overlong form below U+0800. ED stops at 9F to keep out U+D800..DFFF. F4 stops at 8F to stay
// within U+10FFFF. C0, C1, F5..FF and the continuation bytes 80..BF get length 0.
SequenceRule ruleFor(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes one sequence at text[pos], advancing pos past the bytes used. A bad
// sequence consumes only its valid prefix (at least one byte), so decoding
// resumes at the first byte that broke it.
char32_t decodeOne(const std::string& text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    const SequenceRule rule = ruleFor(lead);
    if (rule.length == 0)
        return kReplacement;
    if (rule.length == 1)
        return lead;

    // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For C3 A9
    // the lead gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0xFF >> (rule.length + 1));
    for (int i = 1; i < rule.length; ++i) {
        // A sequence cut off by the end of the text yields U+FFFD, with every remaining byte
        // consumed.
        if (pos >= text.size())
            return kReplacement;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = (i == 1) ? rule.secondLow : 0x80;
        const unsigned char high = (i == 1) ? rule.secondHigh : 0xBF;
        // pos is not advanced here, so the offending byte starts the next call.
        if (byte < low || byte > high)
            return kReplacement;
        code = (code << 6) | (byte & 0x3F);
        ++pos;
    }
    return code;
}

// Expects a value of at most U+10FFFF. Both callers pass only values checked by isScalarValue, or
// kReplacement.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isScalarValue(std::uint32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code unit at bytes[pos]; pos is even and pos + 1 within the bytes.
char32_t utf16Unit(const std::string& bytes, std::size_t pos, bool isBigEndian)
{
    return isBigEndian ? bigEndian(bytes, pos, 2) : littleEndian(bytes, pos, 2);
}

} // namespace

std::wstring utf8ToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        out += static_cast<wchar_t>(decodeOne(text, pos));
    return out;
}

std::string utf16ToUtf8(const std::string& bytes, bool isBigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    for (; pos + 1 < bytes.size(); pos += 2) {
        char32_t code = utf16Unit(bytes, pos, isBigEndian);
        // Both bytes of the next unit must exist before pairing. For D83D DE00: 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600, and pos skips the low unit.
        if (isHighSurrogate(code) && pos + 3 < bytes.size() && isLowSurrogate(utf16Unit(bytes, pos + 2, isBigEndian))) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16Unit(bytes, pos + 2, isBigEndian) - 0xDC00);
            pos += 2;
        }
        // An unpaired surrogate fails isScalarValue and becomes U+FFFD.
        appendUtf8(out, isScalarValue(code) ? code : kReplacement);
    }
    // The loop stops one byte short on an odd length, and that last byte becomes one U+FFFD.
    if (pos < bytes.size())
        appendUtf8(out, kReplacement);
    return out;
}

std::string wideToUtf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // A negative wchar_t converts to a huge value, which then fails isScalarValue.
        const auto code = static_cast<std::uint32_t>(c);
        appendUtf8(out, isScalarValue(code) ? code : kReplacement);
    }
    return out;
}

} // namespace platform
