// Writes over a file the player keeps (config.ini, high.scores) without ever
// losing what it held: a file there that cannot be read is left as it is,
// and one read only in part is first copied beside it.
#pragma once

#include "platform/FileReplace.h"
#include "platform/ReadableFile.h"

#include <string>

namespace platform {

// Whether the reader of the file took all of these bytes.
using ReadsWhole = bool (*)(const std::string& bytes);

// Replaces the file at `path` (through a link, as replaceFile does) with the
// text. A file there that cannot be read (one the player may not read, no
// regular file, over the bound of its kind) gives notRead and stays. One
// that `readsWhole` does not take whole is first copied to "<path>.unread"
// or, when an older copy holds other bytes, to "<path>.unread.2" and on;
// an older copy is never written over, and without a copy the file stays
// (failed). Unless done, `failure` names the file and the reason.
FileReplace replaceKeptFile(const std::string& path, const std::string& text, FileKind kind, ReadsWhole readsWhole,
                            std::string& failure);

} // namespace platform
