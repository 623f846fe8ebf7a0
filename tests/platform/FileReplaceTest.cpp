// The settings and high-score writers put their data on the disk before the
// new file takes the old one's name. The test binary's own fsync and rename
// stand in front of the C library's and note each call; its own write can
// find the disk full.
#include "Main/FirstRun.h"
#include "core/GameTestSupport.h"
#include "support/LogCapture.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// Never destroyed: the calls may come until the process ends.
std::vector<std::string>& fileCalls()
{
    // Built on first use, so an fsync or rename arriving before the tests run still finds the
    // vector.
    static auto* calls = new std::vector<std::string>;
    return *calls;
}

std::string pathOf(int fd)
{
    char path[PATH_MAX] = {};
    // readlink leaves no terminating zero and returns -1 on failure; the clamp to 0 then yields an
    // empty path rather than a negative length.
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return std::string(path, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
}

} // namespace

// Defined in the test binary, this fsync is found before the C library's; RTLD_NEXT reaches the C
// library's, and the call is noted before it runs, so even a failing sync is recorded.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    fileCalls().push_back("fsync " + pathOf(fd));
    return real(fd);
}

namespace {

// While set, writes into temporary files of a replacement fail as on a full disk.
bool isDiskFull = false;
// While set, a file of this name does not open for reading (the tests run as root).
std::string unreadableName;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Only writes to a path ending in ".tmp" fail while isDiskFull is set; the log and other files
// still write normally.
extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    if (isDiskFull && endsWith(pathOf(fd), ".tmp")) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"));
    va_list arguments;
    va_start(arguments, flags);
    // The mode argument exists only when O_CREAT or O_TMPFILE is set, so va_arg reads it just
    // then; otherwise 0 is passed on.
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    // Only read-only opens are refused, so the writer can still create or replace the file; an
    // empty name turns the refusal off.
    if (!unreadableName.empty() && (flags & O_ACCMODE) == O_RDONLY && endsWith(path, "/" + unreadableName)) {
        errno = EACCES;
        return -1;
    }
    return real(path, flags, mode);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    // Both paths are noted as the caller spelled them, which lets the test check the writer's own
    // form of the path.
    fileCalls().push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}

namespace {

// The data synced, then renamed by the writer's own spelling of the path, then the folder synced.
std::vector<std::string> syncedReplacement(const std::string& target)
{
    // fsync paths come from /proc and carry no doubled slash, so the target is normalized for
    // them: a target of "/p//config.ini" expects "fsync /p/config.ini.tmp" and "fsync /p".
    const boost::filesystem::path file = boost::filesystem::path(target).lexically_normal();
    return {"fsync " + file.string() + ".tmp", "rename " + target + ".tmp " + target,
            "fsync " + file.parent_path().string()};
}

TEST(FileReplace, BothWritersSyncTheDataThenRenameThenSyncTheFolder)
{
    const std::string oldConfig = "[preferences] \nlanguage = old \n";
    gametest::IniFolder ini(&oldConfig);
    // Canonical, so the folder matches the resolved paths that /proc reports for the synced files.
    const std::string folder = boost::filesystem::canonical(ini.folder.path()).string() + "/";
    Game& game = gametest::cleanGame();
    game.preferenceFolder = folder;
    // Only the calls of the two saves below are compared.
    fileCalls().clear();
    game.saveConfig();
    game.saveHighScores();

    // The folder already ends in "/", so the added one gives the doubled slash that saveConfig
    // uses in its rename.
    std::vector<std::string> expected = syncedReplacement(folder + "/config.ini");
    const std::vector<std::string> scores = syncedReplacement(folder + "high.scores");
    expected.insert(expected.end(), scores.begin(), scores.end());
    EXPECT_EQ(fileCalls(), expected);
    EXPECT_NE(ini.folder.read("config.ini").find("\n upKey = 17 \n"), std::string::npos);
    EXPECT_NE(ini.folder.read("high.scores").find("<PREFS lasName"), std::string::npos);
    // Puts back a default high-score table after the saves.
    game.highScores = highScoreTable();
    // Each writer replaces the file a link leads to, in that file's folder; the link stays.
    gametest::IniFolder linked;
    const TempFolder dotfiles;
    const std::string dotfolder = boost::filesystem::canonical(dotfiles.path()).string() + "/";
    std::vector<std::string> throughLinks;
    // Each name gets an empty file in dotfiles and a link to it in the linked folder; the expected
    // calls name the dotfiles paths, since the writer follows the link.
    for (const std::string name : {"config.ini", "high.scores"}) {
        dotfiles.write(name, "");
        boost::filesystem::create_symlink(dotfolder + name, linked.folder.path() + name);
        const std::vector<std::string> calls = syncedReplacement(dotfolder + name);
        throughLinks.insert(throughLinks.end(), calls.begin(), calls.end());
    }
    game.preferenceFolder = linked.folder.path();
    fileCalls().clear();
    game.saveConfig();
    game.saveHighScores();
    EXPECT_EQ(fileCalls(), throughLinks);
    EXPECT_TRUE(boost::filesystem::is_symlink(linked.folder.path() + "high.scores"));
    EXPECT_NE(dotfiles.read("high.scores").find("<PREFS lasName"), std::string::npos);
    game.highScores = highScoreTable();
}

// Each writer on a full disk, or without its folder, keeps what was there,
// leaves no temporary file and says which file failed and why.
TEST(FileReplace, AFailedSaveOrFirstCopyLeavesTheOldStateAndSaysWhy)
{
    const std::string oldConfig = "[preferences] \nlanguage = old \n";
    const std::string oldScores = "<SCORE name = \"PLAYERBEST\" lastLevel=\"3\" score=\"987654\" />\n";
    gametest::IniFolder ini(&oldConfig);
    const std::string folder = ini.folder.path();
    ini.folder.write("program/data/config.ini_", "[preferences] \nlanguage = template \n");
    Game& game = gametest::cleanGame();
    const struct {
        const char* name;
        bool isDiskFull;
        std::string preferenceFolder;
        std::function<void()> save;
        std::string expectedLine;
        const char* keptFile;
        std::string keptText;
        // Empty by default, so the open check stays off for the first four rows.
        std::string unreadable = {};
    } table[] = {
        {"settings, disk full", true, folder, [&] { game.saveConfig(); },
         "[ERROR] Couldn't write config.ini file: " + folder + "/config.ini.tmp: No space left on device", "config.ini",
         oldConfig},
        {"high scores, disk full", true, folder, [&] { game.saveHighScores(); },
         "[ERROR] couldn't write high.scores: " + folder + "high.scores.tmp: No space left on device", "high.scores",
         ""},
        {"high scores, no folder", false, folder + "gone/", [&] { game.saveHighScores(); },
         "[ERROR] couldn't write high.scores: " + folder + "gone/high.scores.tmp: No such file or directory",
         "high.scores", ""},
        {"first start, disk full", true, folder + "first/", [&] { moveOldSettings(folder + "program/", folder + "first/"); },
         "[ERROR] couldn't copy " + folder + "program/data//config.ini_ to " + folder +
             "first/config.ini: " + folder + "first/config.ini.tmp: No space left on device",
         "first/config.ini", ""},
        {"settings the player may not read", false, folder, [&] { game.saveConfig(); },
         "[ERROR] Couldn't write config.ini file: " + folder + "/config.ini: could not be read, left as it is",
         "config.ini", oldConfig, "config.ini"},
        {"high scores the player may not read", false, folder,
         [&] { ini.folder.write("high.scores", oldScores), game.saveHighScores(); },
         "[ERROR] couldn't write high.scores: " + folder + "high.scores: could not be read, left as it is",
         "high.scores", oldScores, "high.scores"},
    };
    // Creates the first/ folder that the first-start row writes into, while gone/ is never
    // created.
    ini.folder.write("first/placeholder", "");
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        game.preferenceFolder = row.preferenceFolder;
        LogCapture log;
        // Both switches are set only around the save and cleared before the checks, since the
        // checks' own reads of config.ini or high.scores would otherwise be refused.
        isDiskFull = row.isDiskFull;
        unreadableName = row.unreadable;
        row.save();
        isDiskFull = false;
        unreadableName.clear();
        EXPECT_TRUE(log.contains(row.expectedLine)) << testing::PrintToString(log.lines);
        // A missing file is expected to read as empty text here.
        EXPECT_EQ(ini.folder.read(row.keptFile), row.keptText);
        // An empty keptText also means the file must not exist, as when a first save or first copy
        // fails.
        EXPECT_EQ(ini.folder.exists(row.keptFile), !row.keptText.empty());
        // The failed replacement must have removed its temporary file.
        EXPECT_FALSE(ini.folder.exists(std::string(row.keptFile) + ".tmp"));
    }
    game.highScores = highScoreTable();
}

TEST(FileReplace, TheTemporaryFilesOfAKilledSaveGoAtTheNextStart)
{
    TempFolder preferences;
    // Two temporary files left by a killed save, and a finished config.ini that must survive.
    for (const char* file : {"config.ini.tmp", "high.scores.tmp", "config.ini"})
        preferences.write(file, "cut");
    // Only the ".tmp" files go; config.ini keeps its text.
    removeStaleReplacements(preferences.path());
    EXPECT_FALSE(preferences.exists("config.ini.tmp"));
    EXPECT_FALSE(preferences.exists("high.scores.tmp"));
    EXPECT_EQ(preferences.read("config.ini"), "cut");
}

} // namespace
