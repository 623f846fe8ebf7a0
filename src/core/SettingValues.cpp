/*
 * Turns single setting values into text and back. The settingText overloads write a value, and the
 * parseSetting overloads read one, reporting through SettingRead why a text held nothing usable.
 * Whole numbers are read as 64-bit integers and then checked against the range of the target, so
 * an overlong number is reported instead of wrapping. Floats are written with the fewest digits
 * that read back exactly, so that writing a value and reading it again leaves it unchanged.
 */
#include "core/SettingValues.h"

#include <OgreStringConverter.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

namespace {

// Ogre's own text of a float has 6 significant digits; up to 9 are needed
// for every float to read back unchanged.
constexpr int shortestDigits = 6;
// The maximum needed is 9 digits; settingText(float) falls back to it when 6, 7 and 8 all fail to
// read back exactly.
constexpr int exactDigits = 9;

std::string floatText(float value, int digits)
{
    std::ostringstream text;
    text.precision(digits);
    text << value;
    return text.str();
}

// Through Ogre's converter, which says whether the text held a value.
template <typename Value>
SettingRead parsedInto(const std::string& text, Value& value)
{
    // Parsing into a local means a failed parse leaves the caller's value as it was.
    Value parsed{};
    if (!Ogre::StringConverter::parse(text, parsed))
        return SettingRead::none;
    value = parsed;
    return SettingRead::value;
}

// Why a text holds no number: a number that is not finite is one the
// player may have meant, and is told about.
SettingRead noNumber(const std::string& text)
{
    // The text is parsed a second time as a float, only to tell "not a number" apart from "a
    // number that is not finite".
    float parsed = 0.0f;
    return Ogre::StringConverter::parse(text, parsed) && !std::isfinite(parsed) ? SettingRead::unusable
                                                                                 : SettingRead::none;
}

template <typename Whole>
SettingRead parsedWhole(const std::string& text, Whole& value, Ogre::int64 lowest, Ogre::int64 highest)
{
    // The text is read in 64 bits, and only a value inside [lowest, highest] is narrowed to Whole,
    // so the cast cannot wrap. For unsigned, lowest 0 makes "-1" outOfRange.
    Ogre::int64 parsed = 0;
    if (parsedInto(text, parsed) != SettingRead::value)
        return noNumber(text);
    if (parsed < lowest || parsed > highest)
        return SettingRead::outOfRange;
    value = static_cast<Whole>(parsed);
    return SettingRead::value;
}

} // namespace

std::string settingText(int value) { return std::to_string(value); }
std::string settingText(unsigned value) { return std::to_string(value); }
std::string settingText(bool value) { return value ? "true" : "false"; }
std::string settingText(const std::string& value) { return value; }

std::string settingText(float value)
{
    // Tries 6, 7 and 8 digits in turn. 0.1f gives "0.1" at 6 digits, which reads back as 0.1f, so
    // that text is kept. NaN and infinities never pass, because parseSetting rejects them, so they
    // fall through to the 9-digit text.
    for (int digits = shortestDigits; digits < exactDigits; ++digits) {
        const std::string text = floatText(value, digits);
        float back = 0.0f;
        if (parseSetting(text, back) == SettingRead::value && back == value)
            return text;
    }
    return floatText(value, exactDigits);
}

std::string wholeNumberText(float value)
{
    // The default stream format would write 10000000.0f as "1e+07", which the whole-number reader
    // stops at. Fixed notation with no decimals writes "10000000" instead. Fractional and
    // non-finite values keep the float text.
    if (!std::isfinite(value) || value != std::trunc(value))
        return settingText(value);
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << value;
    return text.str();
}

SettingRead parseSetting(const std::string& text, int& value, int lowest, int highest)
{
    return parsedWhole(text, value, lowest, highest);
}

SettingRead parseSetting(const std::string& text, int& value)
{
    return parseSetting(text, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

SettingRead parseSetting(const std::string& text, unsigned& value, unsigned lowest, unsigned highest)
{
    return parsedWhole(text, value, lowest, highest);
}

SettingRead parseSetting(const std::string& text, unsigned& value)
{
    // The full unsigned range still rejects negatives, because the bounds are compared in 64 bits.
    return parseSetting(text, value, 0, std::numeric_limits<unsigned>::max());
}

SettingRead parseSetting(const std::string& text, bool& value) { return parsedInto(text, value); }

SettingRead parseSetting(const std::string& text, float& value)
{
    float parsed = 0.0f;
    if (parsedInto(text, parsed) != SettingRead::value || !std::isfinite(parsed))
        return noNumber(text);
    value = parsed;
    return SettingRead::value;
}

SettingRead parseSetting(const std::string& text, std::string& value)
{
    // An empty text is reported as none and leaves the string as it was, so an empty setting
    // cannot clear a stored one.
    if (text.empty())
        return SettingRead::none;
    value = text;
    return SettingRead::value;
}
