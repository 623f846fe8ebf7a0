/*
 * Wraps Ogre's folder archive so that every file listing, find and existence check drops the files
 * the platform layer refuses, while folder listings pass through unchanged. Opening a file goes
 * through the platform reader rather than Ogre's, and the whole file is read into a memory stream.
 * Each wrapper owns an inner folder archive, which the plain folder factory it refers to makes and
 * destroys; load, unload, case sensitivity and modified time are passed straight to that inner
 * archive. gameFolderArchiveType registers one process-wide factory with the current archive
 * manager and returns the type name to use with addResourceLocation.
 */
#include "app/GameFolderArchive.h"

#include "platform/ReadableFile.h"

#include <OgreArchive.h>
#include <OgreArchiveFactory.h>
#include <OgreArchiveManager.h>
#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreFileSystem.h>

#include <algorithm>
#include <memory>

namespace {

// Shared by the factory's getType and each archive's type, so locations added under this name
// reach this factory.
const std::string typeName = "GameFolder";

// Ogre's folder archive with the files that must not be read left out.
class GameFolderArchive : public Ogre::Archive {
public:
    // The inner archive comes from the referenced factory, which must outlive this object because
    // the destructor hands the inner archive back to it.
    GameFolderArchive(const std::string& name, Ogre::FileSystemArchiveFactory& folders, bool readOnly)
        : Archive(name, typeName), folders(folders), folder(folders.createInstance(name, readOnly))
    {
    }
    ~GameFolderArchive() override { folders.destroyInstance(folder); }
    // A copy would be a second owner of the inner archive and destroy it twice.
    GameFolderArchive(const GameFolderArchive&) = delete;
    GameFolderArchive& operator=(const GameFolderArchive&) = delete;

    bool isCaseSensitive() const override { return folder->isCaseSensitive(); }
    void load() override { folder->load(); }
    void unload() override { folder->unload(); }
    // A file turned away or gone since the folder was listed throws, as
    // Ogre's own folder archive does: the engine's loaders expect that.
    Ogre::DataStreamPtr open(const Ogre::String& fileName, bool) const override
    {
        // The path is the archive's name, a slash and the file name. The kind is read from the
        // name, and a null result means the file was refused or failed to open.
        const std::unique_ptr<platform::ReadableFile> file =
            platform::openReadableFile(pathOf(fileName), platform::fileKindOf(fileName));
        // Read whole at once: the stream then ends where the file did when opened.
        const auto size = file ? static_cast<std::size_t>(file->size()) : 0;
        // The stream is allocated at the opened size before reading; for a null file it has size 0
        // and is thrown away by the exception below.
        auto stream = std::make_shared<Ogre::MemoryDataStream>(fileName, size);
        // A short read throws just as a refused open does, so no stream ever holds a partial file.
        if (!file || file->readAt(0, stream->getPtr(), size) != size)
            OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Cannot open file: " + fileName, "GameFolderArchive::open");
        return stream;
    }
    Ogre::StringVectorPtr list(bool recursive, bool dirs) const override
    {
        return readableNames(folder->list(recursive, dirs), dirs);
    }
    Ogre::FileInfoListPtr listFileInfo(bool recursive, bool dirs) const override
    {
        return readableInfos(folder->listFileInfo(recursive, dirs), dirs);
    }
    Ogre::StringVectorPtr find(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        return readableNames(folder->find(pattern, recursive, dirs), dirs);
    }
    Ogre::FileInfoListPtr findFileInfo(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        return readableInfos(folder->findFileInfo(pattern, recursive, dirs), dirs);
    }
    bool exists(const Ogre::String& fileName) const override
    {
        return folder->exists(fileName) && isReadable(fileName);
    }
    time_t getModifiedTime(const Ogre::String& fileName) const override { return folder->getModifiedTime(fileName); }

private:
    std::string pathOf(const std::string& fileName) const { return mName + "/" + fileName; }
    bool isReadable(const std::string& fileName) const
    {
        return platform::isReadableFile(pathOf(fileName), platform::fileKindOf(fileName));
    }
    // Folders are listed as they are; files only when they may be read.
    Ogre::StringVectorPtr readableNames(Ogre::StringVectorPtr names, bool dirs) const
    {
        // With dirs true, Ogre's listing holds folders only, and they pass unfiltered. Otherwise
        // each entry costs one platform check on disk.
        if (!dirs)
            names->erase(std::remove_if(names->begin(), names->end(),
                                        [this](const std::string& name) { return !isReadable(name); }),
                         names->end());
        return names;
    }
    Ogre::FileInfoListPtr readableInfos(Ogre::FileInfoListPtr infos, bool dirs) const
    {
        if (!dirs)
            infos->erase(std::remove_if(infos->begin(), infos->end(),
                                        [this](const Ogre::FileInfo& info) { return !isReadable(info.filename); }),
                         infos->end());
        // Entries name this wrapper as their archive, not the inner one, so anything opening
        // through an entry reaches the filtering open.
        for (Ogre::FileInfo& info : *infos)
            info.archive = this;
        return infos;
    }

    Ogre::FileSystemArchiveFactory& folders;
    // Owned: made in the constructor and returned to folders in the destructor.
    Ogre::Archive* folder;
};

class GameFolderArchiveFactory : public Ogre::ArchiveFactory {
public:
    const Ogre::String& getType() const override { return typeName; }
    Ogre::Archive* createInstance(const Ogre::String& name, bool readOnly) override
    {
        return new GameFolderArchive(name, folders, readOnly);
    }
    void destroyInstance(Ogre::Archive* archive) override { delete archive; }

private:
    Ogre::FileSystemArchiveFactory folders;
};

} // namespace

const std::string& gameFolderArchiveType()
{
    // Lives as long as the process: archives made by it are destroyed with
    // the Ogre root, after the program's own objects are gone.
    static GameFolderArchiveFactory factory;
    // Remembers which manager last got the factory: a new Ogre root's manager gets it again, while
    // repeated calls under one root add it only once.
    static Ogre::ArchiveManager* registeredWith = nullptr;
    Ogre::ArchiveManager* archives = Ogre::ArchiveManager::getSingletonPtr();
    // With no archive manager yet, nothing is registered and only the name is returned.
    if (archives && archives != registeredWith) {
        archives->addArchiveFactory(&factory);
        registeredWith = archives;
    }
    return typeName;
}
