/*
 * Checks the length first, so a name that fits is returned untouched; only a longer one is logged
 * and then cut.
 */
#include "data/ShownNames.h"

#include "app/CaptionText.h"
#include "app/Log.h"
#include "data/XmlFile.h"

std::string shownName(const std::string& name, const std::string& attribute)
{
    if (!isLongerThan(name, maxCaptionLength))
        return name;
    logLineOnce("[ERROR] " + xmlFileBeingRead() + ": " + attribute + " over the limit of "
                + std::to_string(maxCaptionLength) + " characters cut");
    return firstCodePoints(name, maxCaptionLength);
}
