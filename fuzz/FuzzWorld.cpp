/*
 * Serves fuzz inputs and sample files to the engine's resource system from memory. The
 * constructor, run once through fuzzWorld(), registers an in-memory archive factory. addInputGroup
 * stores the input file and its empty companions in the "fuzz-input" archive and keeps a pointer
 * to the input's text, which readsInput overwrites before each read. addSampleGroup copies
 * matching files out of a game zip into a second in-memory archive; every group is created once
 * and initialised at once.
 */
#include "FuzzWorld.h"

#include "app/ResourceLocations.h"
#include "data/SampleArchive.h"
#include "support/OgreTestRoot.h"

#include <OgreArchiveManager.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreResourceGroupManager.h>

namespace {

const char* const inputArchive = "fuzz-input";

} // namespace

FuzzWorld::FuzzWorld()
{
    sharedTestOverlaySystem();
    // Cameras and particle systems need buffers; without a render system they live in memory.
    if (!Ogre::HardwareBufferManager::getSingletonPtr())
        new Ogre::DefaultHardwareBufferManager;
    // Each group added below gives its location this factory's type, so the factory must exist
    // first.
    Ogre::ArchiveManager::getSingleton().addArchiveFactory(&archives);
}

void FuzzWorld::addArchiveGroup(const std::string& group, const std::string& archiveName, MemoryFiles files)
{
    archives.filesOf(archiveName) = std::move(files);
    // Made as the game makes its groups: "Media" and "GAMERSC" share the global pool.
    createResourceGroupOnce(group);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(archiveName, archives.getType(), group);
    groups.initialiseResourceGroup(group);
}

std::string FuzzWorld::addInputGroup(const std::string& group, const std::string& fileName,
                                     const std::vector<std::string>& companions)
{
    // Every file starts empty; files[companion] adds a companion with no text, and a repeated name
    // stays one entry.
    MemoryFiles files{{fileName, ""}};
    for (const std::string& companion : companions)
        files[companion];
    addArchiveGroup(group, inputArchive, files);
    inputName = fileName;
    // Points into the archive's own copy, not the local map, so readsInput writes where the
    // archive reads.
    input = &archives.filesOf(inputArchive)[fileName];
    return std::string(inputArchive) + "/" + fileName;
}

bool FuzzWorld::readsInput(const std::uint8_t* data, std::size_t size, void (*read)())
{
    input->assign(reinterpret_cast<const char*>(data), size);
    // An empty input passes even if the reader never opens it; any other must be opened during
    // read, or FuzzMain aborts the run.
    return archives.opensDuring(inputArchive, inputName, read) || size == 0;
}

void FuzzWorld::addSampleGroup(const std::string& group, const std::string& archive, const std::string& pattern)
{
    Ogre::ArchiveManager& manager = Ogre::ArchiveManager::getSingleton();
    // Opened only to copy the files that match the pattern, then unloaded; the group reads those
    // copies from memory under "sample-" plus its name.
    Ogre::Archive* zip = manager.load(std::string(ZARNITH_GAME_DIR) + "/data/" + archive, "Zip", true);
    MemoryFiles files;
    const Ogre::StringVectorPtr names = zip->find(pattern);
    for (const std::string& name : *names)
        files[name] = zip->open(name)->getAsString();
    manager.unload(zip);
    addArchiveGroup(group, "sample-" + group, std::move(files));
}

FuzzWorld& fuzzWorld()
{
    static FuzzWorld world;
    return world;
}

std::string sampleFile(const std::string& archive, const std::string& fileName)
{
    // Builds the world, with its buffer manager and overlay system, before the sample archive is
    // read.
    fuzzWorld();
    return sampleArchiveText(archive, fileName);
}
