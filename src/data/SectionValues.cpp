/*
 * Holds the SectionValues readers that need an attribute's raw text as well as its converted
 * value. The scale and size readers pass a given text to its own rule, which reports what it
 * cannot use, and otherwise make the fallback usable. The finiteness and sign checks report the
 * offending text itself.
 */
#include "data/SectionValues.h"

#include <OgreStringConverter.h>

#include <cmath>
#include <sstream>

Ogre::Vector3 SectionValues::scale(const char* name, Need need, const Ogre::Vector3& absent) const
{
    if (!values.isPresent())
        return absent;
    // value runs first so a missing required attribute is still reported, even though the result
    // then comes from usableScale.
    const Ogre::Vector3 given = value(name, need, absent);
    const char* text = attributeText(*values.element(), name);
    return text ? givenScale(*values.element(), name, text) : usableScale(given);
}

float SectionValues::size(const char* name, Need need, float absent) const
{
    // A captureless lambda converts to GivenRule, adapting givenSize to the function-pointer type
    // ruledReal takes.
    return ruledReal(name, need, absent, [](const XmlNode& node, const char* attribute, const char* text) {
        return givenSize(node, attribute, text);
    }, usableSize);
}

float SectionValues::scaleFactor(const char* name, Need need, float absent) const
{
    return ruledReal(name, need, absent, givenScaleFactor, usableScaleFactor);
}

float SectionValues::ruledReal(const char* name, Need need, float absent, GivenRule given,
                               float (*usable)(float)) const
{
    if (!values.isPresent())
        return absent;
    const float read = value(name, need, absent);
    const char* text = attributeText(*values.element(), name);
    return text ? given(*values.element(), name, text) : usable(read);
}

bool SectionValues::isUnusable(const char* name) const
{
    const char* text = values.isPresent() ? attributeText(*values.element(), name) : nullptr;
    if (!text)
        return false;
    std::istringstream numbers(text);
    std::string number;
    // Each whitespace-separated number is parsed in turn, and the first one that is not finite
    // reports the whole text once and stops.
    while (numbers >> number)
        if (!std::isfinite(Ogre::StringConverter::parseReal(number, 0.0f))) {
            reportUnusable(*values.element(), name, text);
            return true;
        }
    return false;
}

float SectionValues::nonNegativeReal(const char* name, Need need, float absent) const
{
    // A non-finite text was already reported by isUnusable, so 0 is returned without a second
    // line.
    if (isUnusable(name))
        return 0.0f;
    const float read = real(name, need, absent);
    const char* text = values.isPresent() ? attributeText(*values.element(), name) : nullptr;
    // No text means read is the fallback, which passes unchecked even when negative; a written
    // "-2" is reported and reads as 0.
    if (read >= 0.0f || !text)
        return read;
    reportUnusable(*values.element(), name, text);
    return 0.0f;
}
