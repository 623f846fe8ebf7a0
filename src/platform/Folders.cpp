/*
 * Locates per-user folders on a Linux-style system. executablePath reads the /proc/self/exe link.
 * documentsFolder takes the last XDG_DOCUMENTS_DIR entry of user-dirs.dirs, under XDG_CONFIG_HOME
 * or ~/.config, and falls back to $HOME/Documents. preferenceFolder builds the save folder under
 * an absolute XDG_DATA_HOME or $HOME/.local/share, and ignoreUnusableDataHome removes a
 * non-absolute XDG_DATA_HOME from the environment, so that later readers of it see the same choice
 * preferenceFolder makes.
 */
#include "platform/Folders.h"

#include "platform/ReadableFile.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace platform {

namespace {

const char* nonEmptyVariable(const char* name)
{
    // Null for both unset and empty, so callers take either as absent.
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The XDG Base Directory rule: a path in XDG_DATA_HOME that is not absolute
// (empty included) is ignored, for $HOME/.local/share.
const char* dataHomeVariable()
{
    const char* value = std::getenv("XDG_DATA_HOME");
    return value && *value == '/' ? value : nullptr;
}

// Reads one line of user-dirs.dirs the way xdg-user-dir does:
// XDG_DOCUMENTS_DIR="$HOME/Some Folder" or an absolute path in quotes,
// backslash escaping the next character.
std::optional<std::string> documentsEntry(const std::string& line, const std::string& home)
{
    static const std::string key = "XDG_DOCUMENTS_DIR";
    static const std::string homePrefix = "$HOME";
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + key.size());
    if (at == std::string::npos || line[at] != '=')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line[at] != '"')
        return std::nullopt;
    ++at;

    std::string path;
    if (line.compare(at, homePrefix.size(), homePrefix) == 0) {
        path = home;
        at += homePrefix.size();
    } else if (at >= line.size() || line[at] != '/') {
        return std::nullopt;
    }
    // A missing closing quote takes the rest of the line.
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        path += line[at];
    }
    return path;
}

std::optional<std::string> documentsFromUserDirs(const std::string& home)
{
    const char* configHome = nonEmptyVariable("XDG_CONFIG_HOME");
    const std::string configFolder = configHome ? configHome : home + "/.config";
    std::string text;
    // Its result is not checked: whatever text is left is scanned, and with no matching line the
    // caller falls back to $HOME/Documents.
    readWholeFile(configFolder + "/user-dirs.dirs", FileKind::settings, text);
    std::istringstream file(text);
    std::optional<std::string> found;
    std::string line;
    // Like xdg-user-dir, a later entry overrides an earlier one.
    while (std::getline(file, line))
        if (auto entry = documentsEntry(line, home))
            found = entry;
    return found;
}

} // namespace

std::string executablePath()
{
    std::vector<char> buffer(256);
    for (;;) {
        // A result that fills the buffer may be cut short, so the buffer doubles (256, 512, …) and
        // the read is retried.
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string documentsFolder()
{
    const char* home = nonEmptyVariable("HOME");
    if (!home)
        return {};
    return documentsFromUserDirs(home).value_or(std::string(home) + "/Documents");
}

std::string preferenceFolder(const std::string& organisation, const std::string& application)
{
    // As SDL does, a HOME that is set counts, even empty.
    const char* dataHome = dataHomeVariable();
    const char* home = std::getenv("HOME");
    if (!dataHome && !home)
        return {};
    // Example: no usable XDG_DATA_HOME, HOME=/home/a, "o" and "p" give /home/a/.local/share/o/p/;
    // an empty HOME gives /.local/share/o/p/.
    std::string folder = dataHome ? dataHome : home;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    if (!dataHome)
        folder += ".local/share/";
    return folder + organisation + "/" + application + "/";
}

void ignoreUnusableDataHome()
{
    // Only a set but non-absolute value is removed; an absolute one and an unset one are left as
    // they are.
    if (std::getenv("XDG_DATA_HOME") && !dataHomeVariable())
        unsetenv("XDG_DATA_HOME");
}

} // namespace platform
