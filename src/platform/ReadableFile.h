// Opens the files the program reads (the player's settings and high scores,
// sounds, the game's loose files and archives) so that no read can hold the
// program or fill its memory: a pipe without a writer blocks its open, a
// device such as /dev/zero never ends, a folder cannot be read, and a file
// far larger than its kind ever is would be taken whole. Only a regular file
// within the bound of its kind is read; any other, and one that is there but
// cannot be opened, is named in one "[ERROR] " line and counts as not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What a file is to the program; each kind has its one bound (maxBytesOf),
// which every path that reads or copies such a file keeps.
enum class FileKind {
    settings,           // config.ini, its template and copies, the desktop's folder names
    highScores,         // high.scores and its copies
    controllerDatabase, // gamecontrollerdb.txt, of which only the first part is read
    sound,              // a sound bank or a loose sound, read piece by piece
    game,               // a picture, mesh, script or archive of the game
};

// The bound of the kind, many times what a real file of it holds.
std::uint64_t maxBytesOf(FileKind kind);

// The kind of a file by its name, for a folder whose files are of any kind.
FileKind fileKindOf(const std::string& fileName);

// A regular file opened for reading, closed with the object.
class ReadableFile {
public:
    ReadableFile(int descriptor, std::uint64_t size) : descriptor(descriptor), length(size) {}
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // The size when opened; reads end there even when the file grows.
    std::uint64_t size() const { return length; }
    // Up to `count` bytes from `offset`, fewer only at the end; how many were read.
    std::size_t readAt(std::uint64_t offset, void* into, std::size_t count) const;
    // The whole file.
    std::string readAll() const;

private:
    int descriptor;
    std::uint64_t length;
};

// Opens the file at `path` when it is a regular file within the bound of its
// kind (a link counts as what it points to). Null without a line when there
// is nothing there; null with the line when it is no regular file, too large
// or cannot be opened (a file the player may not read). The open never
// waits, also on a pipe.
std::unique_ptr<ReadableFile> openReadableFile(const std::string& path, FileKind kind);

// The same test without opening, for lists of files (a folder's files):
// true for a regular file within the bound; false, with the line, for any
// other file, and false without one when there is nothing at the path.
bool isReadableFile(const std::string& path, FileKind kind);

// The whole file into `bytes`; false, leaving `bytes` alone, when
// openReadableFile gives nothing.
bool readWholeFile(const std::string& path, FileKind kind, std::string& bytes);

// Whether anything is at the path, a link to nothing included.
bool isAnythingAt(const std::string& path);

} // namespace platform
