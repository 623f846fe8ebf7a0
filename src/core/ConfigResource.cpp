#include "core/ConfigResource.h"

#include "app/Log.h"
#include "platform/ReadableFile.h"
#include "platform/ReadableLines.h"

#include <OgreArchive.h>
#include <OgreConfigFile.h>
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>

namespace {

const char* const separators = "\t:=";

// The file's entries in group "ini"; empty when the group or the file is missing.
Ogre::FileInfoListPtr findConfigFile()
{
    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!resources.resourceGroupExists("ini"))
        return std::make_shared<Ogre::FileInfoList>();
    return resources.findResourceFileInfo("ini", "config.ini");
}

// The text in the reader's own format.
void loadText(Ogre::ConfigFile& file, std::string text)
{
    file.load(Ogre::DataStreamPtr(new Ogre::MemoryDataStream(text.data(), text.size(), false, true)), separators, true);
}

} // namespace

bool hasConfigResource() { return !findConfigFile()->empty(); }

bool loadConfigResource(Ogre::ConfigFile& file)
{
    const Ogre::FileInfoListPtr found = findConfigFile();
    if (found->empty())
        return false;
    // Opened through the archive that holds it: the group's index does not know
    // a file written after the group was set up, and Ogre refuses absolute paths.
    // A file the archive turns away was named as it was.
    const Ogre::FileInfo& info = found->front();
    std::string bytes;
    try {
        bytes = info.archive->open(info.filename)->getAsString();
    } catch (const Ogre::Exception&) {
        return false;
    }
    const platform::ReadableLines lines = platform::readableLines(bytes);
    if (lines.unreadCount > 0)
        logLineOnce("[ERROR] settings file is not UTF-8 text in " + std::to_string(lines.unreadCount)
                    + " of its lines, the template's values used for them: " + info.filename);
    loadText(file, lines.text);
    return true;
}

bool loadSettingsTemplate(Ogre::ConfigFile& file, const std::string& programFolder)
{
    // Without a program folder the name would be taken from the working folder.
    if (programFolder.empty())
        return false;
    std::string text;
    if (!platform::readWholeFile(programFolder + "data/config.ini_", platform::FileKind::settings, text))
        return false;
    loadText(file, text);
    return true;
}

bool settingsReadWhole(const std::string& bytes) { return !platform::readableLines(bytes).isTextLost; }
