#include "core/ConfigResource.h"

#include "app/Log.h"
#include "platform/FileReplace.h"

#include <OgreArchive.h>
#include <OgreConfigFile.h>
#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>

#include <fstream>
#include <iterator>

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

// A NUL byte is in no text an editor saves as UTF-8 or Latin-1, and in every
// character of keys written in UTF-16: such a file has no line to read. Any
// other byte that is not UTF-8 costs at most the line holding it, as keys and
// numbers are ASCII.
bool isReadableText(const std::string& bytes) { return bytes.find('\0') == std::string::npos; }

} // namespace

bool hasConfigResource() { return !findConfigFile()->empty(); }

bool loadConfigResource(Ogre::ConfigFile& file)
{
    const Ogre::FileInfoListPtr found = findConfigFile();
    if (found->empty())
        return false;
    // Opened through the archive that holds it: the group's index does not know
    // a file written after the group was set up, and Ogre refuses absolute paths.
    const Ogre::FileInfo& info = found->front();
    std::string text = info.archive->open(info.filename)->getAsString();
    if (!isReadableText(text)) {
        logLineOnce("[ERROR] settings file is not UTF-8 text, the template's values used: " + info.filename);
        text.clear();
    }
    file.load(Ogre::DataStreamPtr(new Ogre::MemoryDataStream(&text[0], text.size(), false, true)), separators, true);
    return true;
}

bool loadSettingsTemplate(Ogre::ConfigFile& file, const std::string& programFolder)
{
    // Without a program folder the name would be taken from the working folder.
    if (programFolder.empty())
        return false;
    std::ifstream in(programFolder + "data/config.ini_", std::ios::binary);
    if (!in)
        return false;
    file.load(Ogre::DataStreamPtr(new Ogre::FileStreamDataStream(&in, false)), separators, true);
    return true;
}

bool keepUnreadSettings(const std::string& path, std::string& failure)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (isReadableText(bytes))
        return true;
    if (platform::replaceFile(path + ".unread", bytes, failure) != platform::FileReplace::done)
        return false;
    // Said once, so that the player finds the old file before it is needed.
    logLineOnce("the settings file that could not be read is kept as " + path + ".unread");
    return true;
}
