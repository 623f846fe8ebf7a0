#include "data/BulletsReader.h"

#include "combat/bulletDefinition.h"
#include "data/AttributeValues.h"
#include "data/LibraryFile.h"

#include <OgreStringConverter.h>

namespace {

// Every attribute is read, and an absent required one reported, even for an
// element whose name is already taken. A missing "group" is empty, not the
// record's "COMMON": such shots are turned as side assets.
bulletDefinition readBullet(const XmlNode& element)
{
    bulletDefinition read;
    read.name = reportedRequiredText(element, "name");
    read.screenName = reportedRequiredText(element, "screenName");
    read.group.clear();
    readOptional(element, "group", read.group);
    read.meshName = reportedRequiredText(element, "meshName");
    // The sizes scale the shot's node, its effects and its outline.
    read.width = requiredSize(element, "width", read.name);
    read.heigth = requiredSize(element, "heigth", read.name);
    read.obbwidth = requiredSize(element, "obbwidth", read.name);
    read.obbheigth = requiredSize(element, "obbheigth", read.name);
    read.isSprite = Ogre::StringConverter::parseBool(reportedRequiredText(element, "isSprite"), false) ? 1 : 0;
    return read;
}

} // namespace

void loadBulletsGamebox(const std::string& fileName, const std::string& group,
                        std::map<std::string, bulletDefinition*>& library)
{
    readLibraryFile(fileName, group, "Bullet", libraryFailureLine, [&library](const XmlNode& element) {
        const bulletDefinition read = readBullet(element);
        if (!library.count(read.name))
            library.emplace(read.name, new bulletDefinition(read));
    });
}
