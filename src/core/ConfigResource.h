// Access to the user's settings file "config.ini", which lives in the
// preference folder registered as the resource group "ini", and to the game's
// template "data/config.ini_" in the program folder, which gives the defaults.
#pragma once

#include <string>

namespace Ogre {
class ConfigFile;
}

// True when the resource group "ini" holds "config.ini" (also a file written
// after the group was initialised).
bool hasConfigResource();

// Loads "config.ini" of group "ini" into the reader (separators tab, ':' and
// '=', blanks trimmed). Returns false and leaves the reader alone when the
// file is not there. Every line that reads is read, whatever bytes other lines
// hold (a comment saved as Latin-1); a line holding a NUL byte (UTF-16, the
// zeros a crash during a write leaves) is not, and the lines left out are
// counted in one line, so that the template gives their keys.
bool loadConfigResource(Ogre::ConfigFile& file);

// Called before config.ini at the path is written over: a file there whose
// unread lines held settings is copied beside it to "config.ini.unread" or,
// when an older copy holds other bytes, to "config.ini.unread.2" and on, so
// that the player's own settings are never lost to the template's. False,
// with `failure` naming the file and the reason, when the copy could not be
// made: config.ini must then stay as it is.
bool keepUnreadSettings(const std::string& path, std::string& failure);

// Loads the template of the program folder given (ending in a separator) into
// the reader, as loadConfigResource loads config.ini. False when there is none.
bool loadSettingsTemplate(Ogre::ConfigFile& file, const std::string& programFolder);
