// Replaces a small file (settings, high scores) so that a crash or a power
// cut at any moment leaves either the old file or the new one, never a cut
// or empty one. A link (settings kept with a player's other dotfiles) stays
// a link: the file it leads to is the one replaced, in its own folder.
#pragma once

#include <string>

namespace platform {

enum class FileReplace {
    notOpened, // the temporary file could not be made: nothing changed
    failed,    // writing, syncing or renaming failed: the old file is whole
    notRead,   // the file there could not be read, and is left as it is
    done,
};

// The file a path leads to through any links, relative ones taken from the
// link's own folder; the path itself when it is no link. Empty, with
// `failure` saying why, for a loop of links.
std::string linkedFile(const std::string& path, std::string& failure);

// Writes the text to "<file>.tmp", flushes it to the disk, renames it over
// the file and flushes the folder, so that the rename itself is on the disk;
// the file is the one the target leads to (linkedFile). Unless done,
// `failure` names the file and the system's reason, and no temporary file is
// left.
FileReplace replaceFile(const std::string& target, const std::string& text, std::string& failure);

// Removes the temporary file of the target's replacement that a process
// killed mid-write left behind.
void removeStaleReplacement(const std::string& target);

} // namespace platform
