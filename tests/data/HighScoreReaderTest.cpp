// Reading "high.scores" back: row order, the last name, where the file is
// taken from, bad files, and the round trip through the writer.
#include "core/Game.h"
#include "data/GameFileReader.h"
#include "data/HighScoreReader.h"
#include "data/NestedXml.h"
#include "support/LogCapture.h"
#include "support/ResourceGroupScope.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The log line expected when nothing of the high-score file can be used: the tinyxml2 failure is
// quoted in parentheses. The unmarked UTF-16 case and the deeply nested case both expect it.
const char* const scoresUnusedLine = "[ERROR] high-score file does not parse, nothing of it used: high.scores "
                                     "([DotSceneLoader] Error creating tinyxml2::XMLDocument)";

// Every test works on the one Game singleton, so SetUp and TearDown put its high-score state,
// folders and level list back. Otherwise one test's results would leak into the next.
class HighScoreReader : public ::testing::Test {
protected:
    // Seeds a single row "OLD" (score 1, last level 1) and the last name "OLDNAME", so a test can
    // tell a table the read replaced from one it left alone. The damaged-file test also calls this
    // once per case.
    void SetUp() override
    {
        game.highScores = highScoreTable();
        game.highScores.rows.insert({"OLD", 1, 1});
        game.highScores.lastEnteredName = "OLDNAME";
    }
    void TearDown() override
    {
        // The game owns the gameFileEntry pointers that readGameFile adds, so they are deleted
        // here before the list is cleared.
        game.highScores = highScoreTable();
        game.preferenceFolder.clear();
        // What the game file's test leaves.
        for (gameFileEntry* entry : game.levels)
            delete entry;
        game.levels.clear();
        game.gameName.clear();
        game.levelName.clear();
    }
    // The folders as the only locations of their groups, made after the files.
    void registerGroups()
    {
        ResourceGroupScope::addFolder(media.path(), "Media");
        ResourceGroupScope::addFolder(gamersc.path(), "GAMERSC");
    }
    // Leaves preferenceFolder as it is, so the file written into the GAMERSC folder is found
    // through the group. A copy in Media is taken before it, as the player's-file test shows.
    void read(const std::string& text)
    {
        gamersc.write("high.scores", text);
        registerGroups();
        readHighScores(game);
    }
    // Copies the rows in the container's own iteration order, which the tests expect to be highest
    // score first.
    std::vector<highScoreRow> rows() const { return {game.highScores.rows.begin(), game.highScores.rows.end()}; }

    Game& game = *Game::getSingletonPtr();
    TempFolder media;
    TempFolder gamersc;
    // Members are destroyed in reverse order, so the log capture and this group scope go before
    // the two folders.
    ResourceGroupScope groups{{"Media", "GAMERSC"}};
    LogCapture log;
};

TEST_F(HighScoreReader, RowsTakeTheirPlaceByScoreEqualOnesInFileOrder)
{
    // Attributes may come in any order and with blanks around "=". Traced: B (120) comes first,
    // then the two 50s in file order, last level 1 before last level 3. PREFS's lasName gives "B".
    read("<SCORE name = \"A\" lastLevel=\"1\" score=\"50\" />\n"
         "<SCORE name = \"B\" lastLevel=\"2\" score=\"120\" />\n"
         "<SCORE score=\"50\" lastLevel=\"3\" name=\"A\" />\n"
         "<PREFS lasName = \"B\" />\n");
    const std::vector<highScoreRow> table = rows();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].name, "B");
    EXPECT_EQ(table[0].score, 120);
    EXPECT_EQ(table[1].lastLevel, 1);
    EXPECT_EQ(table[2].lastLevel, 3);
    EXPECT_EQ(table[2].name, "A");
    EXPECT_EQ(game.highScores.lastEnteredName, "B");
}

TEST_F(HighScoreReader, AbsentAttributesReadAsZeroAndEmpty)
{
    // Text that is not a number reads as 0: "many" and "x" give a score and last level of 0.
    read("<SCORE />\n<SCORE score=\"many\" lastLevel=\"x\" />\n<PREFS />\n");
    for (const highScoreRow& row : rows()) {
        EXPECT_EQ(row.name, "");
        EXPECT_EQ(row.score, 0);
        EXPECT_EQ(row.lastLevel, 0);
    }
    // Two rows, not three: the seeded OLD row is replaced, not merged into.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(game.highScores.lastEnteredName, "OLDNAME");
}

TEST_F(HighScoreReader, OnlyScoreElementsBecomeRowsWhereverPrefsStands)
{
    // PREFS may come before the rows, and an element of another name adds nothing even with a
    // score attribute.
    read("<PREFS lasName = \"P\" />\n<OTHER score=\"9\" />\n<SCORE name = \"S\" lastLevel=\"0\" score=\"7\" />\n");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].name, "S");
    EXPECT_EQ(game.highScores.lastEnteredName, "P");
}

TEST_F(HighScoreReader, AnEmptyFileEmptiesTheTableButKeepsTheLastName)
{
    // An empty file counts as read, so the table empties; a file that does not parse keeps the old
    // table instead.
    read("");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(game.highScores.lastEnteredName, "OLDNAME");
}

// Kept as high.scores.unread; a file of which nothing reads (UTF-16 unmarked) leaves the table.
TEST_F(HighScoreReader, EveryRowThatReadsIsKeptAndTheDamagedFileCopiedBeforeTheSave)
{
    // The saved file is later searched for this name to check which row came first.
    const std::string best = "<SCORE name = \"PLAYERBEST\" lastLevel=\"3\" score=\"987654\" />\n";
    const std::string second = "<SCORE name = \"B\" lastLevel=\"1\" score=\"5\" />\n";
    // Each byte is followed by a NUL, giving the text as little-endian UTF-16. With the FF FE mark
    // in front it reads fully; without it nothing parses.
    std::string utf16;
    for (const char c : best + second)
        utf16 += {c, '\0'};
    const std::string partLine = "[ERROR] high-score file unreadable in 1 of its lines, the others used: high.scores";
    // Each case gives the file bytes, the first row's name, the row count and the expected error
    // line; an empty line means no "[ERROR]" at all. substr(0, 20) cuts the second row inside "la"
    // of lastLevel. The NUL replaces index 8, the "a" of name.
    for (const auto& [bytes, first, count, line] : std::vector<std::tuple<std::string, std::string, std::size_t, std::string>>{
             {best + second.substr(0, 20), "PLAYERBEST", 1, partLine}, // and a NUL in the second row
             {best + second.substr(0, 8) + '\0' + second.substr(9), "PLAYERBEST", 1, partLine},
             {best + second, "PLAYERBEST", 2, ""}, {"\xFF\xFE" + utf16, "PLAYERBEST", 2, ""},
             {utf16, "OLD", 1, scoresUnusedLine}}) {
        SetUp();
        // A fresh folder per case serves as the preference folder, so both the read and
        // saveHighScores use it.
        const TempFolder own;
        own.write("high.scores", bytes);
        game.preferenceFolder = own.path();
        // Registered after the file is written and destroyed at the loop's end, so the next case
        // can register its own folder under the same name.
        ResourceGroupScope::addFolder(own.path(), "GAMERSC");
        LogCapture lines;
        readHighScores(game);
        ASSERT_EQ(rows().size(), count) << testing::PrintToString(lines.lines);
        EXPECT_EQ(rows()[0].name, first);
        // Without an expected line, no line may start with "[ERROR]"; otherwise that exact line
        // must be logged.
        EXPECT_EQ(line.empty() ? !lines.containsPrefix("[ERROR]") : lines.contains(line), true)
            << testing::PrintToString(lines.lines);
        game.saveHighScores();
        // high.scores.unread exists only when an error was logged, and then holds the file's bytes
        // unchanged; otherwise the comparison is with "".
        EXPECT_EQ(own.exists("high.scores.unread") ? own.read("high.scores.unread") : "", line.empty() ? "" : bytes);
        // The writer's row starts with `<SCORE name = "`, whose quote is at index 14. So the first
        // saved row carries this name.
        EXPECT_EQ(own.read("high.scores").find("\"" + first + "\""), 14u);
        Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("GAMERSC");
    }
}

TEST_F(HighScoreReader, AFileNestedFarTooDeepIsAMalformedFile)
{
    // Too deep counts as not parsing: the OLD row stays and the whole-file error is logged.
    read(deeplyNested("SCORE"));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].name, "OLD");
    EXPECT_TRUE(log.contains(scoresUnusedLine));
}

TEST_F(HighScoreReader, WithoutTheFileNothingChangesAndNothingIsLogged)
{
    // No high.scores is written anywhere before the groups are registered.
    registerGroups();
    readHighScores(game);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(log.containsPrefix("[DotSceneLoader]"));
    EXPECT_FALSE(log.containsPrefix("[ERROR]"));
}

// The player's file in the preference folder wins over a copy in the game's
// data or beside the program; without it, the copy in "Media" seeds the table.
TEST_F(HighScoreReader, ThePlayersFileWinsAndACopyElsewhereOnlySeeds)
{
    media.write("high.scores", "<SCORE name = \"MEDIA\" lastLevel=\"0\" score=\"1\" />\n");
    read("<SCORE name = \"PLAYER\" lastLevel=\"0\" score=\"1\" />\n");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].name, "MEDIA");
    // With the preference folder pointing at the folder that holds PLAYER's file, that file
    // becomes the player's file and is taken over the Media copy.
    game.preferenceFolder = gamersc.path();
    readHighScores(game);
    EXPECT_EQ(rows()[0].name, "PLAYER");
}

TEST_F(HighScoreReader, WhatTheWriterWritesReadsBackTheSame)
{
    // Quotes, ampersands, angle brackets and text that already looks like an entity must all come
    // back literally. That only happens if the writer's escaping and the reader's unescaping match
    // exactly once.
    const std::vector<std::string> hostile = {"QU\"OTE", "A&B", "<TAG>", "&quot;", "&amp;lt;", "'", "&#65;", "X > Y"};
    highScoreTable written;
    // 3000000000 is above the 32-bit signed maximum of 2147483647, so the scores must survive as
    // 64-bit values. They count down, so file order and score order agree.
    std::int64_t score = 3000000000LL;
    for (const std::string& name : hostile)
        written.rows.insert({name, score--, 7});
    written.lastEnteredName = "\"L&<\"";
    game.highScores = written;
    game.preferenceFolder = gamersc.path();
    game.saveHighScores();
    // Cleared so the rows checked can only come from the saved file.
    game.highScores = highScoreTable();
    registerGroups();

    readHighScores(game);

    const std::vector<highScoreRow> table = rows();
    ASSERT_EQ(table.size(), hostile.size());
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        EXPECT_EQ(table[i].name, hostile[i]);
        // The i-th name was written with 3000000000 - i, e.g. "A&B" with 2999999999.
        EXPECT_EQ(table[i].score, 3000000000LL - static_cast<std::int64_t>(i));
        EXPECT_EQ(table[i].lastLevel, 7);
    }
    EXPECT_EQ(game.highScores.lastEnteredName, "\"L&<\"");
}

TEST_F(HighScoreReader, TheGameFileReadsTheScoresOnlyForAGameWithLevels)
{
    gamersc.write("high.scores", "<SCORE name = \"KEPT\" lastLevel=\"0\" score=\"1\" />\n");
    // The listed level "gone" has no level file, and the scores are not read: OLD stays.
    gamersc.write("Skies.game", "<GAMEFILE><LEVEL name=\"gone\"/></GAMEFILE>");
    registerGroups();
    readGameFile(game);
    EXPECT_EQ(rows()[0].name, "OLD");

    gamersc.write("one.level", "<LEVEL/>");
    gamersc.write("Skies.game", "<GAMEFILE><LEVEL name=\"one\"/></GAMEFILE>");
    // The group is rebuilt so the newly written one.level is found, as registration comes after
    // the files.
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("GAMERSC");
    ResourceGroupScope::addFolder(gamersc.path(), "GAMERSC");
    readGameFile(game);
    EXPECT_EQ(rows()[0].name, "KEPT");
}

} // namespace
