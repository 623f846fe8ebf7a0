// Where the program and the user's files live on this system.
#pragma once

#include <string>

namespace platform {

// Full path of the running program (from /proc/self/exe); empty when unknown.
std::string executablePath();

// The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs, else
// $HOME/Documents; empty when HOME is not set.
std::string documentsFolder();

// The folder SDL_GetPrefPath makes for the organisation and application:
// "<$XDG_DATA_HOME, else $HOME/.local/share>/<organisation>/<application>/";
// empty when neither variable is set. XDG_DATA_HOME counts only as an
// absolute path.
std::string preferenceFolder(const std::string& organisation, const std::string& application);

// SDL_GetPrefPath takes XDG_DATA_HOME as it is, a relative path under the
// working folder: this removes a value that is not absolute from the
// environment, so that SDL (and any program started from here) falls back to
// $HOME/.local/share as the XDG Base Directory rule says.
void ignoreUnusableDataHome();

} // namespace platform
