// The archive type of the game's folders (the program folder, its data and
// sound folders, the preference folder, extensions): Ogre's own folder
// archive, except that a file which is not a regular file (a pipe, a link to
// a device, a folder's stand-in) or is larger than the bound of its kind of
// file is left out of every listing and never opened. Ogre would wait on a
// pipe without a writer for ever and read a device without end.
#pragma once

#include <string>

// The type to add a game's folder as; registered with Ogre's archive
// manager the first time it is asked for under each Ogre root.
const std::string& gameFolderArchiveType();
