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
// file is not there or cannot be read (named by the line of the refusal).
// Every line that reads is read (platform::readableLines), whatever bytes
// other lines hold (a comment saved as Latin-1); the lines left out are
// counted in one line, so that the template gives their keys.
bool loadConfigResource(Ogre::ConfigFile& file);

// Whether loadConfigResource takes every line of these bytes that held
// settings; a file it does not is kept beside config.ini before the save.
bool settingsReadWhole(const std::string& bytes);

// Loads the template of the program folder given (ending in a separator) into
// the reader, as loadConfigResource loads config.ini. False when there is none.
bool loadSettingsTemplate(Ogre::ConfigFile& file, const std::string& programFolder);
