// Opens the files the program reads (the player's settings and high scores,
// sounds, the game's loose files and archives) so that no read can hold the
// program or fill its memory: a pipe without a writer blocks its open, a
// device such as /dev/zero never ends, a folder cannot be read, and a file
// far larger than its kind ever is would be taken whole. Only a regular file
// within its reader's bound is read; any other is named in one "[ERROR] "
// line and counts as not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The bounds of each kind of file, each many times what a real one holds.
constexpr std::uint64_t maxSettingsFileBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t maxHighScoreFileBytes = std::uint64_t{16} << 20;
// Sounds are read piece by piece as they play: an hour of music in banks.
constexpr std::uint64_t maxSoundFileBytes = std::uint64_t{2} << 30;
// A picture, mesh or archive of the game, read whole by the engine.
constexpr std::uint64_t maxGameFileBytes = std::uint64_t{1} << 30;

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

// Opens the file at `path` when it is a regular file of at most `maxBytes`
// (a link counts as what it points to). Null without a line when there is
// no file there or it cannot be opened; null with the line when it is no
// regular file or too large. The open never waits, also on a pipe.
std::unique_ptr<ReadableFile> openReadableFile(const std::string& path, std::uint64_t maxBytes);

// The same test without opening, for lists of files (a folder's files):
// true for a regular file within the bound; false, with the line, for any
// other file, and false without one when there is nothing at the path.
bool isReadableFile(const std::string& path, std::uint64_t maxBytes);

// The whole file into `bytes`; false, leaving `bytes` alone, when
// openReadableFile gives nothing.
bool readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

} // namespace platform
