/*
 * Tests of readGameFile that write game and level files into a temporary folder, register it as
 * resource group "GAMERSC" and read it into the Game singleton. Each test writes its files, then
 * calls read(), which adds the folder to the group before reading, so files written after that
 * call are not part of the read. The checks look at the Game fields that were filled, such as
 * levels, modes, extensions and player names, and at the captured log lines. They cover which
 * levels are kept, how modes replace one another, the current level's index, files that cannot be
 * parsed, a folder with no game file, and the choice among several game files.
 */
#include "data/GameFileReader.h"

#include "core/Game.h"
#include "data/NestedXml.h"
#include "support/LogCapture.h"
#include "support/ResourceGroupScope.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Holds the group, the folder and the log for one test, and binds to the game that readGameFile
// fills.
class GameFileReaderTest : public ::testing::Test {
protected:
    void read()
    {
        // GAMERSC is the group the reader searches, so the folder has to be added to it before the
        // read.
        ResourceGroupScope::addFolder(folder.path(), "GAMERSC");
        readGameFile(game);
    }

    ResourceGroupScope groups{{"GAMERSC"}};
    TempFolder folder;
    LogCapture log;
    // This is the process-wide singleton, not a fresh object, so a test that depends on a prior
    // value sets that field itself before reading.
    Game& game = *Game::getSingletonPtr();
};

// Level B is given no file by any test, and C is excluded by isIncludedInBuild="false". The first
// GAMEMODE has no modeName, two modes share modeName 1, and the player name repeats, so each rule
// of the reader has input to act on.
const char* const threeLevels = R"(<GAMEFILE>
  <GAME parentPlayerName="Kite" gameScreenName="Trial"/>
  <GAMEMODE screenName="Nameless"/>
  <LEVEL name="A" screenName="First" thumbnail="a.png"/>
  <GAMEMODE modeName="1" screenName="Easy"><DIFFICULTY screenName="Calm"/></GAMEMODE>
  <LEVEL name="B" screenName="Second" thumbnail="b.png"/>
  <LEVEL name="C" screenName="Third" thumbnail="c.png" isIncludedInBuild="false"/>
  <GAMEMODE modeName="1" screenName="Hard" maxDifficulties="3"/>
  <GAMEMODE modeName="2" screenName="Boss"><DIFFICULTY screenName="Mean"/><DIFFICULTY screenName="Cruel"/></GAMEMODE>
  <Extension name="Rivers"/>
  <PLAYERS name="Kite"/><PLAYERS name="Kite"/>
</GAMEFILE>)";

} // namespace

// A and C have files and B has none. Only A survives, because C is excluded from the build even
// though the log still says it was added.
TEST_F(GameFileReaderTest, LevelListKeepsIncludedLevelsWhoseFilesExist)
{
    folder.write("Trial.game", threeLevels);
    folder.write("A.level", "<LEVEL/>");
    folder.write("C.level", "<LEVEL/>");
    read();

    EXPECT_EQ(game.gameName, "Trial");
    ASSERT_EQ(game.levels.size(), 1u);
    EXPECT_EQ(game.levels[0]->name, "A");
    EXPECT_EQ(game.levels[0]->screenName, "First");
    EXPECT_EQ(game.levels[0]->thumbnail, "a.png");
    EXPECT_TRUE(game.levels[0]->isGameplayLevel);
    // The expected lines must be contiguous and in document order: B's missing file is reported
    // between A and C.
    const std::vector<std::string> listLines = {"will read the level list", "added A", "levelBdo not exist", "added C"};
    const auto first = std::find(log.lines.begin(), log.lines.end(), listLines[0]);
    // This guards std::equal, which reads four lines from first and would run past the end
    // otherwise.
    ASSERT_GE(std::distance(first, log.lines.end()), 4);
    EXPECT_TRUE(std::equal(listLines.begin(), listLines.end(), first));
    EXPECT_EQ(log.lines.back(), "game read");
}

TEST_F(GameFileReaderTest, AGameWithoutALevelToPlaySaysSo)
{
    folder.write("Trial.game", threeLevels);
    // The only level with a file is excluded, so no level is left and the reader logs this as an
    // error instead of leaving the list silently empty.
    folder.write("C.level", "<LEVEL/>"); // left out of the build
    read();

    EXPECT_TRUE(game.levels.empty());
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "[ERROR] Trial.game: no level to play, each is missing or left out of the build"),
              log.lines.end());
}

// No level files are written here, so only modes, extensions and players are checked.
TEST_F(GameFileReaderTest, ModesExtensionsAndPlayersFollowTheDocument)
{
    folder.write("Trial.game", threeLevels);
    read();
    ASSERT_EQ(game.gameModes.size(), 2u);
    // Modes are keyed by modeName. "Hard" comes later with key 1, so it replaces "Easy" together
    // with Easy's difficulty list, and the mode without modeName is dropped after a single report.
    // That leaves 2 modes.
    EXPECT_EQ(game.gameModes.at(1).screenName, "Hard"); // the later mode replaces the earlier
    EXPECT_EQ(game.gameModes.at(1).maxDifficulties, 3);
    EXPECT_TRUE(game.gameModes.at(1).difficulties.empty());
    EXPECT_EQ(game.gameModes.at(2).maxDifficulties, 0);
    EXPECT_EQ(game.gameModes.at(2).difficulties, (std::vector<std::string>{"Mean", "Cruel"}));
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "[ERROR] Trial.game: GAMEMODE without attribute: modeName"), 1);
    EXPECT_EQ(game.extensions.count("Rivers"), 1u);
    // Player names keep their order and duplicates.
    EXPECT_EQ(game.playerNames, (std::vector<std::string>{"Kite", "Kite"}));
}

TEST_F(GameFileReaderTest, LevelIndexFollowsTheCurrentLevelName)
{
    folder.write("Trial.game", R"(<G><LEVEL name="A" screenName="" thumbnail=""/><LEVEL name="B" screenName="" thumbnail=""/></G>)");
    folder.write("A.level", "<L/>");
    folder.write("B.level", "<L/>");
    // levelName is set before the read. The index is B's position among the kept levels: A is 0, B
    // is 1.
    game.levelName = "B";
    read();
    EXPECT_EQ(game.levelIndex, 1);
}

// A broken file, an empty one and one of comments only: the reader frame's
// one line naming the file and ending with that line, and nothing of the
// game changes, not even its texts.
TEST_F(GameFileReaderTest, AnUnusableFileLogsOneLineAndKeepsTheGame)
{
    // The localization file offers "new" for KEY_00000. After each failed read the entry must
    // still say "old", which shows that texts are not loaded from an unusable game file.
    folder.write("english.localization", R"(<L><string name="KEY_00000">new</string></L>)");
    // The inputs are an unclosed tag, an empty text, comments only, and deeply nested elements.
    for (const std::string& text : {std::string("<GAMEFILE><LEVEL name=\"A\"></GAMEFILE"), std::string(),
                                    std::string("<!-- nothing yet -->"), deeplyNested("LEVEL")}) {
        folder.write("Trial.game", text);
        game.gameName = "Before";
        game.lives = 9;
        game.defaultTexts = {{"KEY_00000", textEntry{"old", "old", 3, 0}}};
        // The group is destroyed at the end of each pass, so it is added again here.
        ResourceGroupScope::addFolder(folder.path(), "GAMERSC");
        log.lines.clear();
        log.levels.clear();
        // This clears what earlier passes reported, so each pass is judged on its own log.
        game.reportedLines.clear(); // each text a run of its own
        readGameFile(game);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"[ERROR] game file does not parse, nothing of it used: "
                                                       "Trial.game (Error creating tinyxml2::XMLDocument)"}))
            << text.substr(0, 40);
        // The single line is logged at critical level.
        EXPECT_EQ(log.levels, std::vector<Ogre::LogMessageLevel>{Ogre::LML_CRITICAL});
        EXPECT_EQ(game.gameName, "Before");
        EXPECT_EQ(game.lives, 9);
        EXPECT_EQ(game.defaultTexts.at("KEY_00000").text, "old");
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("GAMERSC");
    }
}

TEST_F(GameFileReaderTest, NoGameFileDoesNothing)
{
    // The folder holds a file, but none ending in .game, so neither the level list message nor
    // "game read" appears.
    folder.write("notes.txt", "nothing");
    read();
    EXPECT_FALSE(log.contains("will read the level list"));
    EXPECT_FALSE(log.contains("game read"));
    EXPECT_TRUE(game.gameName.empty());
}

// Of several game files the first by name is the game, however the folder
// lists them; play's list of game files agrees.
TEST_F(GameFileReaderTest, OfTwoGameFilesTheFirstByNameIsRead)
{
    const struct {
        // Files are written in this order, so a result that matched the folder's listing order
        // would fail one of each pair.
        std::vector<std::string> written; // in this order
        const char* read;
    } cases[] = {
        {{"Beta", "Alpha"}, "Alpha"},
        {{"Alpha", "Beta"}, "Alpha"},
        {{"Trial2", "Trial"}, "Trial"},
        {{"Skyward", "Afterglow"}, "Afterglow"},
        {{"Afterglow", "Skyward"}, "Afterglow"},
    };
    for (const auto& c : cases) {
        // A fresh folder per case keeps the previous case's files out of the group.
        TempFolder files;
        for (const std::string& name : c.written) {
            files.write(name + ".game", "<G><LEVEL name=\"" + name + "\" screenName=\"\" thumbnail=\"\"/></G>");
            files.write(name + ".level", "<L/>");
        }
        ResourceGroupScope::addFolder(files.path(), "GAMERSC");
        readGameFile(game);
        EXPECT_EQ(game.gameName, c.read) << c.written.front();
        ASSERT_EQ(game.levels.size(), 1u) << c.written.front();
        EXPECT_EQ(game.levels[0]->name, c.read) << c.written.front();
        // listGameFiles fills gameFiles, and its first entry must name the same file the reader
        // chose.
        game.listGameFiles();
        EXPECT_EQ(game.gameFiles.front(), std::string(c.read) + ".game") << c.written.front();
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("GAMERSC");
    }
}
