/*
 * Checks the config.ini text that saving the settings produces. It must match the golden text byte
 * for byte, carry the window position it is given or takes from the SDL window, and name the
 * renderer library. When the preference group has no config file, nothing is written. A failed
 * replace is logged and leaves the old file untouched. Every key written must read back through
 * applyConfig unchanged. Each test first rebuilds the shared Game with cleanGame and points
 * preferenceFolder at a temporary folder registered as the "ini" group.
 */
#include "GameTestSupport.h"
#include "GoldenSettings.h"

#include "core/ConfigReading.h"
#include "core/ConfigResource.h"
#include "core/ConfigText.h"
#include "core/SettingsTable.h"
#include "support/LogCapture.h"

#include <OgreConfigFile.h>
#include <OgreDataStream.h>

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

using namespace gametest;

namespace {

// An existing config.ini, so the "ini" group has a file to replace. With no file, saving writes
// nothing, as the test further down shows.
const std::string oldConfig = "[preferences] \nlanguage = old \n";

TEST(ConfigWriter, WritesEveryKeyByteForByte)
{
    Game& game = cleanGame();
    setGoldenSettings(game);
    IniFolder ini(&oldConfig);
    game.preferenceFolder = ini.folder.path();

    game.saveConfig();

    EXPECT_EQ(ini.folder.read("config.ini"), goldenConfigText());
    // Saving must leave no config.ini.tmp beside the new file.
    EXPECT_FALSE(ini.folder.exists("config.ini.tmp"));
}

TEST(ConfigWriter, WritesTheWindowPositionItIsGiven)
{
    // configFileText writes the x and y it is passed, negative ones included.
    const std::string text = configFileText(cleanGame(), 100, -20);
    EXPECT_NE(text.find("\nposX = 100 \nposY = -20 \n"), std::string::npos);
}

TEST(ConfigWriter, TakesThePositionOfTheGamesWindow)
{
    // The dummy video driver lets a hidden window exist without a display; saveConfig reads the
    // position 100, 200 from game.sdlWindow.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    Game& game = cleanGame();
    game.sdlWindow = SDL_CreateWindow("settings", 100, 200, 64, 64, SDL_WINDOW_HIDDEN);
    IniFolder ini(&oldConfig);
    game.preferenceFolder = ini.folder.path();

    game.saveConfig();

    // The window, video subsystem and hint are released before the check, so later tests start
    // without them.
    SDL_DestroyWindow(game.sdlWindow);
    game.sdlWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_NE(ini.folder.read("config.ini").find("\nposX = 100 \nposY = 200 \n"), std::string::npos);
}

TEST(ConfigWriter, NamesTheRendererLibrary)
{
    EXPECT_EQ(libraryText(0), "D3D9");
    EXPECT_EQ(libraryText(1), "D3D11");
    EXPECT_EQ(libraryText(2), "OGL");
}

TEST(ConfigWriter, WritesNothingWhenThePreferenceGroupHasNoConfigFile)
{
    Game& game = cleanGame();
    // Without text the folder is empty, so the group has no config.ini; saving must create no file
    // and log no line.
    IniFolder ini;
    game.preferenceFolder = ini.folder.path();
    LogCapture log;

    game.saveConfig();

    EXPECT_TRUE(std::filesystem::is_empty(ini.folder.path()));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ConfigWriter, AFailedReplaceIsLoggedAndLeavesTheOldOneAlone)
{
    Game& game = cleanGame();
    IniFolder ini(&oldConfig);
    // A preference folder whose config.ini cannot be replaced: it is a folder itself.
    ini.folder.write("blocked/config.ini/inside", "kept");
    // path() already ends with a separator, so this names the "blocked" subfolder, where
    // config.ini is a directory.
    game.preferenceFolder = ini.folder.path() + "blocked";
    LogCapture log;

    game.saveConfig();

    EXPECT_TRUE(log.containsPrefix("[ERROR] Couldn't write config.ini file: "));
    EXPECT_EQ(ini.folder.read("blocked/config.ini/inside"), "kept");
    EXPECT_FALSE(ini.folder.exists("blocked/config.ini.tmp"));
}

Ogre::ConfigFile loadedText(std::string text)
{
    // The stream borrows text's buffer, which lives until load has parsed it. Tab, colon and
    // equals separate keys from values, and whitespace is trimmed.
    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(&text[0], text.size(), false, true));
    Ogre::ConfigFile file;
    file.load(stream, "\t:=", true);
    return file;
}

// Every key that start-up takes back reads back as the value it was written
// from, also numbers that need all their digits or are far from the usual.
TEST(ConfigWriter, EveryValueWrittenReadsBackUnchanged)
{
    Game& game = cleanGame();
    setGoldenSettings(game);
    game.gridSize = 1234567.0f;
    game.snap3DSize = 7654321.0f; // read back as a whole number
    // 1/3 and 0.1 have no short exact decimal, so they read back equal only when every significant
    // digit is written.
    game.triggerIconSize = 1.0f / 3.0f;
    game.gizmosSize = 0.1f;
    game.snap3DAngleSize = -2.5e-8f;
    game.scaleSnapSize = 16777216.0f;
    game.width = 2147483647;
    game.height = 5;
    game.shadowTextureRes = 4096; // the largest the engine takes
    // This is INT_MIN, spelled so because the literal 2147483648 does not fit in an int.
    game.deadzone = -2147483647 - 1;
    FSAA = 0; // no render system here to allow more
    const std::string first = configFileText(game, -300, 99999);
    const Ogre::ConfigFile written = loadedText(first);

    // cleanGame rebuilds the object in place, so game still names the same, now fresh record.
    cleanGame();
    applyConfig(game, written);
    const WindowPosition position = applyWindowConfig(game, written);
    const Ogre::ConfigFile readBack = loadedText(configFileText(game, position.x, position.y));

    const Ogre::ConfigFile defaults = loadedText(configFileText(cleanGame(), 0, 0));
    for (const SettingSection& section : settingSections()) {
        for (const SettingKey& key : section.keys) {
            const std::string value = written.getSetting(key.name, section.name);
            const bool takenBack = key.read && key.use != KeyUse::startsAtDefault;
            // A key written for the editor only starts from its default.
            const std::string expected = takenBack ? value : defaults.getSetting(key.name, section.name);
            EXPECT_EQ(readBack.getSetting(key.name, section.name), expected) << key.name;
            // Each key is tried with a value of its own, not its default.
            if (takenBack && key.name != std::string("FSAA")) {
                EXPECT_NE(value, defaults.getSetting(key.name, section.name)) << key.name;
            }
        }
    }
}

} // namespace
