#include "data/HighScoreReader.h"

#include "app/Log.h"
#include "core/Game.h"
#include "data/XmlFile.h"
#include "platform/ReadableLines.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>

#include <boost/filesystem.hpp>

#include <cstring>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

const char* const fileName = highScoreFileName;
const char* const failureLine = "[DotSceneLoader] Error creating tinyxml2::XMLDocument";

// The group to open a seed from; empty when neither holds one. Groups are
// strict, so the file is opened from the group that holds it.
std::string groupHolding()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const char* group : {"Media", "GAMERSC"})
        if (groups.resourceGroupExists(group) && groups.resourceExists(group, fileName))
            return group;
    return std::string();
}

// The preference folder's location when it holds the file, the player's own,
// which wins wherever else a high.scores lies: one in the game's data or
// beside the program (an author's starting table, an older install's) only
// seeds a first start. Null without one.
const Ogre::Archive* playersFile(const Game& game)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (game.preferenceFolder.empty() || !groups.resourceGroupExists("GAMERSC"))
        return nullptr;
    for (const Ogre::ResourceGroupManager::ResourceLocation& location : groups.getResourceLocationList("GAMERSC"))
        if (location.archive->getName() == game.preferenceFolder && location.archive->exists(fileName))
            return location.archive;
    return nullptr;
}

// Absent attributes read as 0 and the empty name.
highScoreRow readRow(const XmlNode& element)
{
    highScoreRow row;
    if (const char* name = attributeText(element, "name"))
        row.name = name;
    Ogre::int64 score = 0;
    if (const char* text = attributeText(element, "score"))
        if (Ogre::StringConverter::parse(text, score))
            row.score = score;
    if (const char* lastLevel = attributeText(element, "lastLevel"))
        row.lastLevel = Ogre::StringConverter::parseInt(lastLevel, 0);
    return row;
}

// What a file gives: the rows of every top-level SCORE element in file
// order, and the first PREFS element's last entered name when it has one.
struct fileScores {
    std::multiset<highScoreRow, highScoreOrder> rows;
    std::optional<std::string> lastName;
    platform::ReadableLines lines;
};

void readTopLevel(XmlNode& first, fileScores& read)
{
    // Elements of other names are passed over, also a first one (a file
    // edited by hand may begin with PREFS). A table shows its best ten; a
    // file may hold as many rows as it likes, up to the bound of every list.
    const XmlNode& document = *first.parent();
    for (const XmlNode* node : childElements(document, "SCORE"))
        read.rows.insert(readRow(*node));
    const XmlNode* prefs = document.first_node("PREFS");
    if (const char* lastName = prefs && !read.lastName ? attributeText(*prefs, "lasName") : nullptr)
        read.lastName = lastName;
}

// The text parsed as one document into `read`; false when it does not parse.
bool readDocument(std::string text, fileScores& read)
{
    Ogre::MemoryDataStream stream(text.data(), text.size(), false, true);
    // A text without any element holds no scores.
    return readXmlDocument(stream, fileName, [&read](XmlNode* first) {
        if (first)
            readTopLevel(*first, read);
    });
}

// The rows of the text: the whole document when it parses; else, as the
// writer puts one element on each line, every line that parses on its own
// (a file cut or damaged in one row keeps the others).
fileScores scoresOfText(const std::string& bytes)
{
    fileScores read;
    read.lines = platform::readableLines(bytes);
    if (readDocument(read.lines.text, read))
        return read;
    std::istringstream lines(read.lines.text);
    for (std::string line; std::getline(lines, line);)
        if (!readDocument(line, read))
            platform::countUnread(read.lines, line);
    return read;
}

// The file's bytes from the archive or the group that holds it; false when it
// would not open (a refusal is named as it is made).
bool readBytes(const Ogre::Archive* own, const std::string& group, std::string& bytes)
{
    try {
        const Ogre::DataStreamPtr stream =
            own ? own->open(fileName) : Ogre::ResourceGroupManager::getSingleton().openResource(fileName, group);
        bytes = stream->getAsString();
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

// A high.scores that is a folder is in no group's index, and no score could
// ever be saved over it: it is named. Any other file that is not a regular
// file was named as it was turned away, and no save writes over it.
void reportUnusableFile(const Game& game)
{
    if (game.preferenceFolder.empty())
        return;
    const std::string path = game.preferenceFolder + fileName;
    boost::system::error_code error;
    const boost::filesystem::file_status status = boost::filesystem::status(path, error);
    if (boost::filesystem::is_directory(status))
        logLineOnce("[ERROR] high-score file is not a file, no score can be kept: " + path);
}

} // namespace

bool highScoreTextReadsWhole(const std::string& bytes) { return !scoresOfText(bytes).lines.isTextLost; }

void readHighScores(Game& game)
{
    const Ogre::Archive* own = playersFile(game);
    const std::string group = own ? std::string() : groupHolding();
    if (!own && group.empty()) {
        reportUnusableFile(game);
        return;
    }
    std::string bytes;
    // Listed, then gone or turned away as it opens: nothing of it reads.
    const bool isOpened = readBytes(own, group, bytes);
    fileScores read = isOpened ? scoresOfText(bytes) : fileScores{};
    if (!isOpened || (read.lines.isTextLost && read.rows.empty() && !read.lastName)) {
        logUnusedFile("high-score file", fileName, failureLine);
        return;
    }
    if (read.lines.unreadCount > 0)
        logLineOnce("[ERROR] high-score file unreadable in " + std::to_string(read.lines.unreadCount)
                    + " of its lines, the others used: " + fileName);
    // Emptied only now: a damaged file of which nothing reads leaves the table whole.
    game.highScores.rows = std::move(read.rows);
    if (read.lastName)
        game.highScores.lastEnteredName = *read.lastName;
}
