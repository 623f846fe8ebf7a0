#include "core/ConfigResource.h"

#include "app/Log.h"
#include "platform/FileReplace.h"
#include "platform/ReadableFile.h"

#include <OgreArchive.h>
#include <OgreConfigFile.h>
#include <OgreDataStream.h>
#include <OgreResourceGroupManager.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <string_view>

namespace {

const char* const separators = "\t:=";
// Copies of unreadable settings files kept beside config.ini at most.
const int maxUnreadCopies = 100;

// The file's entries in group "ini"; empty when the group or the file is missing.
Ogre::FileInfoListPtr findConfigFile()
{
    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!resources.resourceGroupExists("ini"))
        return std::make_shared<Ogre::FileInfoList>();
    return resources.findResourceFileInfo("ini", "config.ini");
}

// The lines of the settings text that can be read, and what the others held.
struct ReadableLines {
    std::string text;
    std::size_t unreadCount = 0;
    // An unread line held more than NUL bytes and line ends: settings that
    // only the file itself still has.
    bool isTextLost = false;
};

// A NUL byte is in no text an editor saves as UTF-8 or Latin-1, but in every
// character of keys written in UTF-16, and a crash during a write can leave a
// run of them: a line holding one is not read, and costs no other. Any other
// byte that is not UTF-8 costs nothing, as keys and numbers are ASCII.
ReadableLines readableLines(const std::string& bytes)
{
    const std::string_view all(bytes);
    const std::string_view nulOrLineEnd("\0\r\n", 3);
    ReadableLines lines;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size() - 1) + 1;
        const std::string_view line = all.substr(start, end - start);
        if (line.find('\0') == std::string_view::npos) {
            lines.text += line;
        } else {
            ++lines.unreadCount;
            lines.isTextLost = lines.isTextLost || line.find_first_not_of(nulOrLineEnd) != std::string_view::npos;
        }
        start = end;
    }
    return lines;
}

// The text in the reader's own format.
void loadText(Ogre::ConfigFile& file, std::string text)
{
    file.load(Ogre::DataStreamPtr(new Ogre::MemoryDataStream(text.data(), text.size(), false, true)), separators, true);
}

// The first of "<path>.unread", "<path>.unread.2", ... that is free or
// already holds these bytes; empty when all are taken.
std::string copyPathFor(const std::string& path, const std::string& bytes)
{
    for (int number = 1; number <= maxUnreadCopies; ++number) {
        const std::string copy = path + ".unread" + (number > 1 ? "." + std::to_string(number) : "");
        std::string held;
        boost::system::error_code error;
        if (!boost::filesystem::exists(copy, error))
            return copy;
        if (platform::readWholeFile(copy, platform::maxSettingsFileBytes, held) && held == bytes)
            return copy;
    }
    return {};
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
    const Ogre::FileInfo& info = found->front();
    const Ogre::DataStreamPtr stream = info.archive->open(info.filename);
    if (!stream)
        return false;
    const ReadableLines lines = readableLines(stream->getAsString());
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
    if (!platform::readWholeFile(programFolder + "data/config.ini_", platform::maxSettingsFileBytes, text))
        return false;
    loadText(file, text);
    return true;
}

bool keepUnreadSettings(const std::string& path, std::string& failure)
{
    std::string bytes;
    if (!platform::readWholeFile(path, platform::maxSettingsFileBytes, bytes) || !readableLines(bytes).isTextLost)
        return true;
    // An older copy is never written over: it may hold the only settings of another run.
    const std::string copy = copyPathFor(path, bytes);
    if (copy.empty()) {
        failure = path + ": " + std::to_string(maxUnreadCopies) + " unread copies kept already";
        return false;
    }
    if (platform::replaceFile(copy, bytes, failure) != platform::FileReplace::done)
        return false;
    // Said once, so that the player finds the old file before it is needed.
    logLineOnce("the settings file that could not be read is kept as " + copy);
    return true;
}
