/*
 * Converts the text of required attributes. Each reader takes the text from reportedRequiredText
 * or reportedAttributeText, which report an absent one, and parses it with a fallback of 0, false
 * or the zero vector. Sizes and scales then pass a usability rule, and a value the rule changes is
 * reported. Positions and turns that are not finite fall back to the origin or a given turn.
 */
#include "data/AttributeValues.h"

#include "data/LibraryFile.h"
#include "world/FiniteVector.h"

#include <OgreStringConverter.h>

#include <algorithm>
#include <cmath>
#include <string>

using Ogre::StringConverter;

float requiredReal(const XmlNode& node, const char* name)
{
    return parseFiniteReal(reportedRequiredText(node, name), 0.0f);
}

float requiredSize(const XmlNode& node, const char* name, const std::string& record)
{
    const char* text = reportedAttributeText(node, name);
    // An absent size is usableSize(0), which is 1.
    return text ? givenSize(node, name, text, record) : usableSize(0.0f);
}

namespace {

// The real written, as the rule makes it usable; one the rule changes is
// reported.
float givenUsable(const XmlNode& node, const char* name, const char* text, const std::string& record,
                  float (*usable)(float))
{
    // Read without the finite rule: a NaN or an infinity is unusable too.
    const float written = StringConverter::parseReal(text, 0.0f);
    const float kept = usable(written);
    // A NaN compares unequal to everything, so a NaN written is reported whatever the rule
    // returns.
    if (kept != written)
        reportUnusable(node, record, name, text);
    return kept;
}

} // namespace

float givenSize(const XmlNode& node, const char* name, const char* text, const std::string& record)
{
    return givenUsable(node, name, text, record, usableSize);
}

float givenScaleFactor(const XmlNode& node, const char* name, const char* text)
{
    return givenUsable(node, name, text, std::string(), usableScaleFactor);
}

Ogre::Vector3 givenScale(const XmlNode& node, const char* name, const char* text)
{
    // Read without the finite rule: a NaN or an infinity is unusable too.
    const Ogre::Vector3 written = StringConverter::parseVector3(text, Ogre::Vector3::ZERO);
    const Ogre::Vector3 usable = usableScale(written);
    // Vector3 compares component by component, so one NaN component is enough to report.
    if (usable != written)
        reportUnusable(node, name, text);
    return usable;
}

int requiredInt(const XmlNode& node, const char* name)
{
    return StringConverter::parseInt(reportedRequiredText(node, name), 0);
}

bool requiredFlag(const XmlNode& node, const char* name)
{
    return StringConverter::parseBool(reportedRequiredText(node, name), false);
}

Ogre::Vector3 requiredVector3(const XmlNode& node, const char* name)
{
    return parseFiniteVector3(reportedRequiredText(node, name), Ogre::Vector3::ZERO);
}

std::int32_t requiredTruncated(const XmlNode& node, const char* name)
{
    // requiredReal has already made a non-finite value 0, so only the range bounds apply: 2.9
    // gives 2, 3e9 gives the largest 32-bit value.
    return truncatedInto<std::int32_t>(requiredReal(node, name), 0);
}

Ogre::Vector3 placedPositionOf(const XmlNode& position)
{
    return placedPositionFromText(reportedRequiredText(position, "pos"));
}

Ogre::Vector3 placedPositionFromText(const std::string& text)
{
    if (text.find("nan(ind)") != std::string::npos)
        return Ogre::Vector3::ZERO;
    const Ogre::Vector3 read = StringConverter::parseVector3(text, Ogre::Vector3::ZERO);
    // Finite components can still sum past the float range: x and y of 3e38 each make the sum
    // infinite, and the position is the origin.
    if (read.isNaN() || !std::isfinite(read.x + read.y + read.z))
        return Ogre::Vector3::ZERO;
    const auto within = [](float value) { return std::clamp(value, -largestDataReach, largestDataReach); };
    return {within(read.x), within(read.y), within(read.z)};
}

Ogre::Quaternion usableTurn(const Ogre::Quaternion& turn, const Ogre::Quaternion& fallback)
{
    // Norm is the sum of squares, so it is 0 for the zero quaternion or components whose squares
    // underflow, and infinite for very large ones; both give the fallback.
    const float norm = turn.Norm();
    return std::isfinite(norm) && norm > 0.0f ? turn : fallback;
}
