#include "platform/ReadableFile.h"

#include "app/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The files of each name that are not the game's own.
const struct {
    const char* name;
    FileKind kind;
} namedKinds[] = {
    {"config.ini", FileKind::settings},
    {"config.ini_", FileKind::settings},
    {"high.scores", FileKind::highScores},
    {"gamecontrollerdb.txt", FileKind::controllerDatabase},
};

// The path as the line names it, however its parts were joined ("game//x"
// and "game///x" are one file, named once).
std::string shownPath(std::string path)
{
    for (std::size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at))
        path.erase(at, 1);
    return path;
}

// Whether the file the status describes may be read; names it when not.
bool isReadable(const struct stat& status, const std::string& path, FileKind kind)
{
    const std::uint64_t maxBytes = maxBytesOf(kind);
    if (!S_ISREG(status.st_mode)) {
        logLineOnce("[ERROR] " + shownPath(path) + ": not a regular file, not read");
        return false;
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        logLineOnce("[ERROR] " + shownPath(path) + ": over the limit of " + std::to_string(maxBytes)
                    + " bytes, not read");
        return false;
    }
    return true;
}

// A pipe opened without waiting stays that way; a regular file reads the same either way.
void clearNonBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}

// A file that is there but will not open (one the player may not read) is
// named; nothing there is no fault.
void reportFailedOpen(const std::string& path, int error)
{
    if (error != ENOENT && error != ENOTDIR)
        logLineOnce("[ERROR] " + shownPath(path) + ": " + std::strerror(error) + ", not read");
}

} // namespace

std::uint64_t maxBytesOf(FileKind kind)
{
    switch (kind) {
    case FileKind::settings:
        return std::uint64_t{1} << 20;
    case FileKind::highScores:
        return std::uint64_t{16} << 20;
    case FileKind::controllerDatabase: // its reader takes a bounded first part
        return std::numeric_limits<std::uint64_t>::max();
    case FileKind::sound: // an hour of music in banks
        return std::uint64_t{2} << 30;
    case FileKind::game:
        break;
    }
    return std::uint64_t{1} << 30;
}

FileKind fileKindOf(const std::string& fileName)
{
    const std::string name = fileName.substr(fileName.find_last_of('/') + 1);
    for (const auto& named : namedKinds)
        if (name == named.name)
            return named.kind;
    return FileKind::game;
}

ReadableFile::~ReadableFile() { ::close(descriptor); }

std::size_t ReadableFile::readAt(std::uint64_t offset, void* into, std::size_t count) const
{
    if (offset >= length)
        return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, length - offset));
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read = ::pread(descriptor, static_cast<char*>(into) + done, count - done,
                                     static_cast<off_t>(offset + done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

std::string ReadableFile::readAll() const
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    bytes.resize(readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

std::unique_ptr<ReadableFile> openReadableFile(const std::string& path, FileKind kind)
{
    // A device is not even opened: opening some has effects of its own.
    if (!isReadableFile(path, kind))
        return nullptr;
    // Not waiting for a writer: a pipe put there since must be turned away, not waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        reportFailedOpen(path, errno);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !isReadable(status, path, kind)) {
        ::close(descriptor);
        return nullptr;
    }
    clearNonBlocking(descriptor);
    return std::make_unique<ReadableFile>(descriptor, static_cast<std::uint64_t>(status.st_size));
}

bool isReadableFile(const std::string& path, FileKind kind)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        reportFailedOpen(path, errno);
        return false;
    }
    return isReadable(status, path, kind);
}

bool readWholeFile(const std::string& path, FileKind kind, std::string& bytes)
{
    const std::unique_ptr<ReadableFile> file = openReadableFile(path, kind);
    if (!file)
        return false;
    bytes = file->readAll();
    return true;
}

bool isAnythingAt(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace platform
