// Writing over a file the player keeps: see KeptFile.h.
#include "platform/KeptFile.h"

#include "app/Log.h"

namespace platform {

namespace {

// Copies of files read in part kept beside the file at most.
const int maxUnreadCopies = 100;

// The first of "<path>.unread", "<path>.unread.2", ... that is free or
// already holds these bytes; empty when all are taken.
std::string copyPathFor(const std::string& path, const std::string& bytes, FileKind kind)
{
    for (int number = 1; number <= maxUnreadCopies; ++number) {
        const std::string copy = path + ".unread" + (number > 1 ? "." + std::to_string(number) : "");
        std::string held;
        if (!isAnythingAt(copy))
            return copy;
        if (readWholeFile(copy, kind, held) && held == bytes)
            return copy;
    }
    return {};
}

// Copies the bytes that were read in part beside the file, so that what
// only they hold is never lost to a new file.
bool keepUnreadCopy(const std::string& path, const std::string& bytes, FileKind kind, std::string& failure)
{
    const std::string copy = copyPathFor(path, bytes, kind);
    if (copy.empty()) {
        failure = path + ": " + std::to_string(maxUnreadCopies) + " unread copies kept already";
        return false;
    }
    if (replaceFile(copy, bytes, failure) != FileReplace::done)
        return false;
    // Said once, so that the player finds the old file before it is needed.
    logLineOnce(path + " could not be read whole, kept as " + copy);
    return true;
}

} // namespace

FileReplace replaceKeptFile(const std::string& path, const std::string& text, FileKind kind, ReadsWhole readsWhole,
                            std::string& failure)
{
    const std::string file = linkedFile(path, failure);
    if (file.empty())
        return FileReplace::notOpened;
    std::string bytes;
    if (isAnythingAt(file) && !readWholeFile(file, kind, bytes)) {
        failure = file + ": could not be read, left as it is";
        return FileReplace::notRead;
    }
    if (!readsWhole(bytes) && !keepUnreadCopy(path, bytes, kind, failure))
        return FileReplace::failed;
    return replaceFile(file, text, failure);
}

} // namespace platform
