#include "app/ZipMembers.h"

#include "app/ByteOrder.h"
#include "app/Log.h"
#include "platform/ReadableFile.h"
#include "platform/TerminationSignals.h"

#include <OgreArchive.h>
#include <OgreResourceGroupManager.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace {

// The record that ends the archive lies within its last 22 bytes and a
// comment of at most 65535; it gives the central directory's size (at 12)
// and place (at 16).
constexpr std::size_t endRecordSize = 22, longestComment = 65535;
const std::string endSignature("PK\x05\x06", 4);
// A member's record in the central directory: its flags (at 8), check value
// (at 16), the lengths of its name (at 28), extra field (at 30) and comment
// (at 32), then its name.
constexpr std::size_t memberRecordSize = 46;
const std::string memberSignature("PK\x01\x02", 4);
constexpr std::uint32_t encryptedFlag = 1;
// Bytes inflated between two looks for a quit signal: a huge member must not
// hold a closing program for seconds.
constexpr std::size_t inflateChunkBytes = 4 << 20;

struct MemberRecord {
    std::uint32_t check = 0;
    bool isEncrypted = false;
};
// By the member's path in its archive.
using MemberRecords = std::map<std::string, MemberRecord>;

// Up to `count` bytes from `from`, no more than the file holds.
std::string readAt(const platform::ReadableFile& file, std::uint64_t from, std::uint64_t count)
{
    std::string bytes(static_cast<std::size_t>(std::min(count, file.size() - std::min(from, file.size()))), '\0');
    bytes.resize(file.readAt(from, bytes.data(), bytes.size()));
    return bytes;
}

// The end record from its signature on; empty when the file has none.
std::string endRecord(const platform::ReadableFile& file)
{
    const std::uint64_t tail = std::min<std::uint64_t>(file.size(), endRecordSize + longestComment);
    const std::string bytes = readAt(file, file.size() - tail, tail);
    const std::size_t at = bytes.rfind(endSignature);
    if (at == std::string::npos || bytes.size() - at < endRecordSize)
        return {};
    return bytes.substr(at);
}

// The archive at the path, when it may be read at all.
std::unique_ptr<platform::ReadableFile> openArchive(const std::string& path)
{
    return platform::openReadableFile(path, platform::FileKind::game);
}

MemberRecords readDirectory(const std::string& path)
{
    const std::unique_ptr<platform::ReadableFile> file = openArchive(path);
    const std::string end = file ? endRecord(*file) : std::string();
    MemberRecords records;
    if (end.empty())
        return records;
    const std::string directory = readAt(*file, littleEndian(end, 16, 4), littleEndian(end, 12, 4));
    std::size_t at = 0;
    while (at + memberRecordSize <= directory.size() && directory.compare(at, 4, memberSignature) == 0) {
        const std::size_t nameLength = littleEndian(directory, at + 28, 2);
        const std::size_t next = at + memberRecordSize + nameLength + littleEndian(directory, at + 30, 2)
                                 + littleEndian(directory, at + 32, 2);
        if (next > directory.size())
            break;
        MemberRecord& record = records[directory.substr(at + memberRecordSize, nameLength)];
        record.check = littleEndian(directory, at + 16, 4);
        record.isEncrypted = (littleEndian(directory, at + 8, 2) & encryptedFlag) != 0;
        at = next;
    }
    return records;
}

// The archive's records, read at its first member's check.
const MemberRecords& recordsOf(const std::string& archive)
{
    static std::map<std::string, MemberRecords> archives;
    const auto [found, isNew] = archives.try_emplace(archive);
    if (isNew)
        found->second = readDirectory(archive);
    return found->second;
}

// The archive the group opens the name from: the first of its locations
// that holds it; null when none does.
const Ogre::Archive* archiveHolding(const std::string& name, const std::string& group)
{
    for (const auto& location : Ogre::ResourceGroupManager::getSingleton().getResourceLocationList(group))
        if (location.archive->exists(name))
            return location.archive;
    return nullptr;
}

// Bytes in Ogre's heap, as a memory stream that frees them takes them.
void freeBytes(Ogre::uchar* bytes) { OGRE_FREE(bytes, Ogre::MEMCATEGORY_GENERAL); }
using OgreBytes = std::unique_ptr<Ogre::uchar, void (*)(Ogre::uchar*)>;

// The member's bytes as read, in memory, inflated chunk by chunk; null when a
// quit signal came first: the stream is then back at its start, as opened.
std::shared_ptr<Ogre::MemoryDataStream> readWhole(Ogre::DataStream& stream)
{
    const std::size_t size = stream.size();
    OgreBytes bytes(OGRE_ALLOC_T(Ogre::uchar, size, Ogre::MEMCATEGORY_GENERAL), freeBytes);
    std::size_t length = 0;
    while (length < size) {
        if (platform::terminationRequested()) {
            stream.seek(0);
            return nullptr;
        }
        const std::size_t read = stream.read(bytes.get() + length, std::min(inflateChunkBytes, size - length));
        if (read == 0)
            break;
        length += read;
    }
    return std::make_shared<Ogre::MemoryDataStream>(stream.getName(), bytes.release(), length, true);
}

} // namespace

bool endsAsZip(const std::string& path)
{
    const std::unique_ptr<platform::ReadableFile> file = openArchive(path);
    return file && !endRecord(*file).empty();
}

void checkZipMember(const std::string& name, const std::string& group, Ogre::DataStreamPtr& stream)
{
    static std::set<std::string> checked;
    if (!stream)
        return;
    const Ogre::Archive* holder = archiveHolding(name, group);
    if (!holder || holder->getType() != "Zip")
        return;
    const std::string& archive = holder->getName();
    if (!checked.insert(archive + "/" + name).second)
        return;
    const MemberRecords& records = recordsOf(archive);
    const auto record = records.find(name);
    if (record == records.end())
        return;
    if (record->second.isEncrypted) {
        logLine("[ERROR] archive member encrypted, not readable: " + name + " of " + archive);
        return;
    }
    // A closing program leaves the check: the member goes on unchecked.
    const auto whole = readWhole(*stream);
    if (!whole)
        return;
    if (crc32_z(0, whole->getPtr(), whole->size()) != record->second.check)
        logLine("[ERROR] archive member fails its check (CRC): " + name + " of " + archive);
    stream = whole;
}
