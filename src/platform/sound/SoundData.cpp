/*
 * A path becomes a SoundData byte source here, first as a plain file on disk and, failing that, as
 * a file inside an Ogre archive named by everything before the last slash. Both sources answer
 * positioned reads of the same interface; WindowSoundData narrows another source to one byte
 * range.
 */
#include "platform/sound/SoundData.h"

#include "platform/ReadableFile.h"

#include <OgreArchive.h>
#include <OgreArchiveManager.h>
#include <OgreDataStream.h>
#include <OgreException.h>

#include <algorithm>

namespace platform {

namespace {

// Reads with pread, so several decoders can share one open file.
class FileSoundData : public SoundData {
public:
    explicit FileSoundData(std::unique_ptr<ReadableFile> file) : file(std::move(file)) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(file->size()); }
    std::size_t readAt(std::int64_t offset, void* into, std::size_t count) override
    {
        // A negative offset reads nothing rather than turning into a huge unsigned position.
        return offset < 0 ? 0 : file->readAt(static_cast<std::uint64_t>(offset), into, count);
    }

private:
    std::unique_ptr<ReadableFile> file;
};

class ArchiveSoundData : public SoundData {
public:
    explicit ArchiveSoundData(Ogre::DataStreamPtr stream) : stream(std::move(stream)) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(stream->size()); }
    std::size_t readAt(std::int64_t offset, void* into, std::size_t count) override
    {
        // The Ogre stream has a single position, so each positioned read seeks first.
        stream->seek(static_cast<std::size_t>(offset));
        return stream->read(into, count);
    }

private:
    Ogre::DataStreamPtr stream;
};

std::unique_ptr<SoundData> openPlainFile(const std::string& path)
{
    std::unique_ptr<ReadableFile> file = openReadableFile(path, FileKind::sound);
    return file ? std::make_unique<FileSoundData>(std::move(file)) : nullptr;
}

std::unique_ptr<SoundData> openArchiveFile(const std::string& path)
{
    // Example: "a/b/c.wav" looks for archive "a/b" holding "c.wav"; a path without a slash, or no
    // archive manager, means no archive file.
    const std::size_t slash = path.rfind('/');
    Ogre::ArchiveManager* archives = Ogre::ArchiveManager::getSingletonPtr();
    if (slash == std::string::npos || !archives)
        return nullptr;
    const std::string archiveName = path.substr(0, slash);
    const std::string fileName = path.substr(slash + 1);
    auto it = archives->getArchiveIterator();
    while (it.hasMoreElements()) {
        Ogre::Archive* archive = it.getNext();
        // The first archive of that name that holds the file is used.
        if (archive->getName() == archiveName && archive->exists(fileName)) {
            // A file turned away as it is opened throws, as in Ogre's folder archive.
            try {
                Ogre::DataStreamPtr stream = archive->open(fileName);
                return stream ? std::make_unique<ArchiveSoundData>(stream) : nullptr;
            } catch (const Ogre::Exception&) {
                return nullptr;
            }
        }
    }
    return nullptr;
}

} // namespace

std::size_t WindowSoundData::readAt(std::int64_t offset, void* into, std::size_t count)
{
    if (offset < 0 || offset >= length)
        return 0;
    // Reads are cut at the window's end: with length 100, offset 90 and count 20, only 10 bytes
    // are read, from start + 90 of the whole source.
    const std::size_t available = static_cast<std::size_t>(std::min<std::int64_t>(count, length - offset));
    return whole->readAt(start + offset, into, available);
}

std::unique_ptr<SoundData> openSoundData(const std::string& path)
{
    // A plain file takes precedence over an archive entry with the same path.
    if (std::unique_ptr<SoundData> file = openPlainFile(path))
        return file;
    return openArchiveFile(path);
}

} // namespace platform
