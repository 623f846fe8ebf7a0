#include "data/HighScoreReader.h"

#include "app/Log.h"
#include "core/Game.h"
#include "data/XmlFile.h"

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>

#include <boost/filesystem.hpp>

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

const char* const fileName = "high.scores";
const char* const failureLine = "[DotSceneLoader] Error creating tinyxml2::XMLDocument";

// The player's own file, in the preference folder, wins wherever else a
// high.scores lies: one in the game's data or beside the program (an author's
// starting table, an older install's) only seeds a first start. Null when no
// location of the groups holds one.
Ogre::DataStreamPtr openHighScores(const Game& game)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const Ogre::Archive* seed = nullptr;
    for (const char* group : {"Media", "GAMERSC"}) {
        if (!groups.resourceGroupExists(group))
            continue;
        for (const Ogre::FileInfo& found : *groups.findResourceFileInfo(group, fileName)) {
            if (!game.preferenceFolder.empty() && found.archive->getName() == game.preferenceFolder)
                return found.archive->open(fileName);
            seed = seed ? seed : found.archive;
        }
    }
    return seed ? seed->open(fileName) : nullptr;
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
    if (const char* lastName = prefs ? attributeText(*prefs, "lasName") : nullptr)
        read.lastName = lastName;
}

// A high.scores that is a folder is in no group's index, and no score could
// ever be saved over it: it is named. Any other file that is not a regular
// file was named as it was turned away, and a save replaces it.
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

void readHighScores(Game& game)
{
    const Ogre::DataStreamPtr stream = openHighScores(game);
    if (!stream) {
        reportUnusableFile(game);
        return;
    }
    fileScores read;
    // A file without any element holds no scores.
    if (!readXmlDocument(*stream, fileName, [&read](XmlNode* first) {
            if (first)
                readTopLevel(*first, read);
        })) {
        logUnusedFile("high-score file", fileName, failureLine);
        return;
    }
    // Emptied only now: a file that fails to parse leaves the table whole.
    game.highScores.rows = std::move(read.rows);
    if (read.lastName)
        game.highScores.lastEnteredName = *read.lastName;
}
