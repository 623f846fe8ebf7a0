#include "GameTestSupport.h"

#include "core/ConfigReading.h"
#include "core/ConfigResource.h"
#include "core/ConfigText.h"
#include "support/LogCapture.h"

#include <OISKeyboard.h>
#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>
#include <OgreConfigFile.h>
#include <OgreDataStream.h>
#include <OgreException.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

using namespace gametest;

namespace {

Ogre::ConfigFile settingsFile(std::string text)
{
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(&text[0], text.size(), false, true));
    Ogre::ConfigFile file;
    file.load(stream, "\t:=", true);
    return file;
}

void applyText(Game& game, const std::string& text) { applyConfig(game, settingsFile(text)); }

// The record with its defaults after the settings text is applied.
Game& gameReadFrom(const std::string& text)
{
    Game& game = cleanGame();
    applyText(game, text);
    return game;
}

std::string sectionHolding(const std::string& key)
{
    for (const SettingSection& section : settingSections())
        for (const SettingKey& candidate : section.keys)
            if (key == candidate.name)
                return section.name;
    return {};
}

std::string sampleTemplate()
{
    std::ifstream in(std::string(ZARNITH_GAME_DIR) + "/data/config.ini_", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Game's defaults are the template's values, written as the template
// writes them; only the sample's Select key (P) is its own, apart from Start.
TEST(ConfigReading, TheDefaultsWriteTheTemplate)
{
    Game& game = cleanGame();
    EXPECT_EQ(game.startButton, game.selectButton);
    game.selectButton = OIS::KC_P;
    const std::string written = configFileText(game, 0, 0);
    const std::string expected = sampleTemplate();
    const std::size_t debug = expected.find("[debug]");
    EXPECT_EQ(written.substr(0, debug), expected.substr(0, debug));
    // The folder, game and level names of the debug section belong to the game.
    const std::string gameNames = "lastDirectorySaved";
    EXPECT_EQ(written.substr(debug, written.find(gameNames, debug) - debug),
              expected.substr(debug, expected.find(gameNames, debug) - debug));
}

// A key config.ini lacks or cannot read comes from the game's template, and
// failing that from the defaults.
TEST(ConfigReading, TheGamesTemplateFillsWhatTheFileLacks)
{
    Game& game = cleanGame();
    game.leftKey = 99;
    game.maxSpritesPriorities = 7; // applied if present: kept when neither file has it
    const Ogre::ConfigFile gameTemplate =
        settingsFile("[keyboard] \n upKey = 200 \n downKey = 208 \n leftKey = left \n[sound] \nmasterVolume  = 90 \n");
    applyConfig(game, settingsFile("[keyboard] \n upKey = up \n downKey = 1 \n"), &gameTemplate);

    EXPECT_EQ(game.upKey, 200);
    EXPECT_EQ(game.downKey, 1);
    EXPECT_EQ(game.leftKey, 30);
    EXPECT_EQ(game.masterVolume, 90);
    EXPECT_EQ(game.maxSpritesPriorities, 7u);
}

// A number out of a key's range (beyond 32 bits, negative where the key
// cannot be, a size beyond a float's whole numbers) takes the template's
// value, with one line naming the key; a whole number is written back whole.
// So do a number not finite and an emptied key.
TEST(ConfigReading, NumbersOutOfAKeysRangeTakeTheTemplatesValue)
{
    const Ogre::ConfigFile gameTemplate =
        settingsFile("[prefs] \ngridSize  = 4 \nscaleSnapSize = 5 \nsnap3DSize = 6 \nmaxSpritesPriorities = 7 \n");
    // The key, its text, and the value written back (the text when in range).
    for (const auto& [key, text, written] : std::vector<std::array<std::string, 3>>{
             {"gridSize", "99999999999999999999", "4"}, {"gridSize", "-2147483649", "4"}, {"gridSize", "-1", "4"},
             {"gridSize", "1000000", "1000000"}, {"scaleSnapSize", "2147483648", "5"},
             {"snap3DSize", "-999999999999", "6"}, {"snap3DSize", "16777217", "6"},
             {"maxSpritesPriorities", "-1", "7"}, {"gridAngle", "2147483648", "15"},
             // Values the engine cannot take: the template lacks them here.
             {"shadowTextureRes", "65536", "512"}, {"shadowTextureRes", "0", "512"},
             {"shadowTextureRes", "4096", "4096"}, {"GpuFlush", "2000000000", "0"}, {"GpuFlush", "-5", "-5"},
             {"masterVolume", "1000000", "80"}, {"sfxVolume", "-1", "40"},
             {"gizmosSize", "nan", "3"}, {"snap3DAngleSize", "inf", "15"}, {"gridAngle", "-inf", "15"},
             {"masterVolume", "", "80"}, {"language", "", "english"}}) {
        Game& game = cleanGame();
        LogCapture log;
        const std::string section = sectionHolding(key);
        applyConfig(game, settingsFile("[" + section + "] \n" + key + " = " + text + " \n"), &gameTemplate);
        EXPECT_EQ(settingsFile(configFileText(game, 0, 0)).getSetting(key, section), written) << key << " = " << text;
        const bool isUnusable = text.empty() || text.find('n') != std::string::npos;
        const std::string line = "[ERROR] config.ini: " + key + (isUnusable ? " unusable" : " out of range")
                                 + ", the template's value used: \"" + text + "\"";
        EXPECT_EQ(log.lines.size() == 2 && log.contains(line), written != text) << testing::PrintToString(log.lines);
    }
}

// What the folder holds beside config.ini: nothing, an older copy of another
// unreadable file, or a folder in the way of the copy's temporary file.
enum class Beside { nothing, olderCopy, blockedCopy };

// A byte order mark (also of UTF-16) and an old Mac's line ends cost nothing.
// Read and saved as the program does, a Latin-1 comment and the NUL bytes a
// crash left at the end cost nothing; a file in UTF-16 gives the defaults and
// is kept as config.ini.unread (beside an older copy, as config.ini.unread.2),
// or stays config.ini itself when that copy cannot be made.
TEST(ConfigReading, ReadsEveryLineThatReadsAndKeepsAFileThatDoesNot)
{
    const std::string player = "[sound] \nmasterVolume  = 37 \n# r\xE9glages\n[renderer] \nwidth = 1400 \n";
    std::string utf16;
    for (const char c : player)
        utf16 += {c, '\0'};
    const std::string carriageReturns = boost::replace_all_copy(player, "\n", "\r");
    for (const auto& [bytes, volume, width, beside] : std::vector<std::tuple<std::string, int, int, Beside>>{
             {player, 37, 1400, Beside::nothing}, {player + std::string(16, '\0'), 37, 1400, Beside::nothing},
             {"\xEF\xBB\xBF" + player, 37, 1400, Beside::nothing}, {carriageReturns, 37, 1400, Beside::nothing},
             {"\xFF\xFE" + utf16, 37, 1400, Beside::nothing},
             {utf16, 80, 1280, Beside::nothing}, {utf16, 80, 1280, Beside::olderCopy}, {utf16, 80, 1280, Beside::blockedCopy}}) {
        Game& game = cleanGame();
        IniFolder ini(&bytes);
        if (beside == Beside::olderCopy)
            ini.folder.write("config.ini.unread", "older");
        if (beside == Beside::blockedCopy)
            ini.folder.write("config.ini.unread.tmp/inside", "");
        game.preferenceFolder = ini.folder.path();
        Ogre::ConfigFile file;
        ASSERT_TRUE(loadConfigResource(file));
        applyConfig(game, file);
        applyWindowConfig(game, file);
        game.saveConfig();
        EXPECT_EQ(std::make_pair(game.masterVolume, game.width), std::make_pair(volume, width));
        const std::string copy = beside == Beside::olderCopy ? "config.ini.unread.2" : "config.ini.unread";
        EXPECT_EQ(ini.folder.exists(copy) ? ini.folder.read(copy) : "", volume == 80 && beside != Beside::blockedCopy ? bytes : "");
        EXPECT_EQ(beside == Beside::olderCopy ? ini.folder.read("config.ini.unread") : "older", "older");
        EXPECT_EQ(ini.folder.read("config.ini") == bytes, beside == Beside::blockedCopy);
    }
}

TEST(ConfigReading, AFileOverItsBoundIsKeptALinkedOneWrittenThroughAndAPipeNotRead)
{
    const std::string player = "[sound] \nmasterVolume  = 37 \n";
    for (const auto& [size, isRead] : std::vector<std::pair<std::uintmax_t, bool>>{{1 << 20, true}, {(1 << 20) + 1, false}}) {
        Game& game = cleanGame();
        IniFolder ini;
        ini.folder.write("dotfiles/settings", player);
        boost::filesystem::resize_file(ini.folder.path() + "dotfiles/settings", size);
        boost::filesystem::create_symlink("dotfiles/settings", ini.folder.path() + "config.ini");
        game.preferenceFolder = ini.folder.path();
        LogCapture log;
        Ogre::ConfigFile file;
        EXPECT_EQ(loadConfigResource(file), isRead);
        applyConfig(game, file);
        game.saveConfig();
        EXPECT_EQ(game.masterVolume, isRead ? 37 : 80);
        EXPECT_EQ(log.contains("[ERROR] " + ini.folder.path() + "config.ini: over the limit of 1048576 bytes, not read"), !isRead);
        EXPECT_EQ(boost::filesystem::file_size(ini.folder.path() + "dotfiles/settings") == size, !isRead);
        EXPECT_TRUE(boost::filesystem::is_symlink(ini.folder.path() + "config.ini"));
        EXPECT_EQ(ini.folder.read("config.ini").find("[renderer]") != std::string::npos, isRead);
    }
    // A file that became a pipe after the listing throws as the engine's loaders expect.
    IniFolder ini(&player);
    boost::filesystem::remove(ini.folder.path() + "config.ini");
    ASSERT_EQ(::mkfifo((ini.folder.path() + "config.ini").c_str(), 0600), 0);
    EXPECT_THROW(Ogre::ResourceGroupManager::getSingleton().openResource("config.ini", "ini"), Ogre::FileNotFoundException);
}

TEST(ConfigReading, AbsentOrEmptyKeysAppliedIfPresentKeepTheirValues)
{
    Game& game = cleanGame();
    game.IsPostFXOutline = false;
    game.triggerIconSize = 2.0f;
    applyText(game, "[renderer] \nIsPostFXOutline = \nGpuFlush = 3 \n");

    EXPECT_FALSE(game.IsPostFXOutline);
    EXPECT_FLOAT_EQ(game.triggerIconSize, 2.0f);
    EXPECT_FALSE(game.isUseOldBulletTiming);
    EXPECT_EQ(game.GpuFlush, 3);
}

// Ogre's converter reads leading digits with C's base detection.
TEST(ConfigReading, WholeNumbersFollowOgresConverter)
{
    const Game& game =
        gameReadFrom("[sound] \nmasterVolume  = 55.9 \n[pad] \ndeadzone = 08 \nstart = 010 \n");
    EXPECT_EQ(game.masterVolume, 55);
    EXPECT_EQ(game.deadzone, 0);
    EXPECT_EQ(game.start, 8);
}

TEST(ConfigReading, ComparesTheLibraryNameByteForByte)
{
    EXPECT_EQ(libraryFromText("D3D9"), 0);
    EXPECT_EQ(libraryFromText("D3D11"), 1);
    EXPECT_EQ(libraryFromText("D3D"), 1);
    EXPECT_EQ(libraryFromText("OGL"), 2);
    EXPECT_EQ(libraryFromText("d3d11"), 0);
    EXPECT_EQ(libraryFromText(""), 0);
    EXPECT_EQ(libraryFromText("Vulkan"), 0);
}

TEST(ConfigReading, WritesTheLibraryBackAsItWasRead)
{
    const Game& opengl = gameReadFrom("[renderer] \nlibrary = OGL \n");
    EXPECT_NE(configFileText(opengl, 0, 0).find("\nlibrary = OGL \n"), std::string::npos);
    const Game& lowercase = gameReadFrom("[renderer] \nlibrary = d3d11 \n");
    EXPECT_NE(configFileText(lowercase, 0, 0).find("\nlibrary = D3D9 \n"), std::string::npos);
}

TEST(ConfigReading, PrefersTheCarriedGameFolderAndLogsIt)
{
    LogCapture log;
    const Game& game = gameReadFrom("[debug] \nlastDirectorySaved = written\nlastGameSaved = carried\n");
    EXPECT_EQ(game.gameFolder, "carried");
    EXPECT_TRUE(log.contains("currentGameDirectory2 carried"));

    EXPECT_EQ(gameReadFrom("[debug] \nlastDirectorySaved = written\n").gameFolder, "written");
}

TEST(ConfigReading, KeepsTheGameFolderWhenNoneIsStored)
{
    Game& game = cleanGame();
    game.gameFolder = "beside the program";
    applyText(game, "[debug] \nlastDirectorySaved = \n");
    EXPECT_EQ(game.gameFolder, "beside the program");
}

} // namespace
