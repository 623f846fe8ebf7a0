/*
 * Serves in-memory files to Ogre by exact name. Opening a file copies it into a fresh stream and
 * counts the open in the factory's map, which opensDuring compares around a read. Every listing
 * call goes through findFileInfo's case-sensitive pattern match over the flat file map.
 */
#include "MemoryArchive.h"

#include <OgreDataStream.h>
#include <OgreString.h>

#include <cstring>

Ogre::DataStreamPtr MemoryArchive::open(const Ogre::String& fileName, bool) const
{
    // An unknown name gives a null stream and counts no open.
    const auto found = files.find(fileName);
    if (found == files.end())
        return nullptr;
    ++opens[fileName];
    // The stream owns a copy the size of the file, so changes to the stored file between reads
    // never reach a stream already handed out.
    auto stream = std::make_shared<Ogre::MemoryDataStream>(fileName, found->second.size());
    if (!found->second.empty())
        std::memcpy(stream->getPtr(), found->second.data(), found->second.size());
    return stream;
}

Ogre::StringVectorPtr MemoryArchive::list(bool, bool dirs) const { return find("*", true, dirs); }

Ogre::FileInfoListPtr MemoryArchive::listFileInfo(bool, bool dirs) const { return findFileInfo("*", true, dirs); }

Ogre::StringVectorPtr MemoryArchive::find(const Ogre::String& pattern, bool, bool dirs) const
{
    auto names = std::make_shared<Ogre::StringVector>();
    const Ogre::FileInfoListPtr found = findFileInfo(pattern, true, dirs);
    for (const Ogre::FileInfo& info : *found)
        names->push_back(info.filename);
    return names;
}

Ogre::FileInfoListPtr MemoryArchive::findFileInfo(const Ogre::String& pattern, bool, bool dirs) const
{
    auto found = std::make_shared<Ogre::FileInfoList>();
    // No directories are held, so a request for them finds nothing.
    if (dirs)
        return found;
    for (const auto& file : files)
        if (Ogre::StringUtil::match(file.first, pattern, true))
            found->push_back({this, file.first, "", file.first, file.second.size(), file.second.size()});
    return found;
}

bool MemoryArchiveFactory::opensDuring(const std::string& archiveName, const std::string& fileName,
                                       const std::function<void()>& read)
{
    // Unseen names start at zero, so a file opened once during the read returns true.
    const std::size_t before = opens[archiveName][fileName];
    read();
    return opens[archiveName][fileName] > before;
}

const Ogre::String& MemoryArchiveFactory::getType() const
{
    static const Ogre::String type = "Memory";
    return type;
}
