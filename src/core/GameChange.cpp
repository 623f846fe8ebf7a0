// Switching the whole game data to another exported game, and the resource
// locations of the game's enabled extensions.
#include "core/Game.h"

#include "app/AudioService.h"
#include "app/GameFolderArchive.h"
#include "app/Log.h"
#include "combat/Player.h"
#include "core/materials/MaterialLookup.h"
#include "core/materials/MaterialModule.h"
#include "data/GameFileReader.h"
#include "data/LocalizationReader.h"
#include "frontend/GameHUD.h"

#include <OgreException.h>
#include <OgreResourceGroupManager.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <vector>

namespace {

// Every enabled extension's folders share this one resource group, which is then initialised and
// loaded as a whole.
const char* const extensionGroup = "EXTENSIONS";

// The names of the folders directly inside `path`, sorted.
std::vector<std::string> subfolderNames(const std::string& path)
{
    std::vector<std::string> names;
    // An error code instead of exceptions: a missing or unreadable path, or a failure partway
    // through, ends the listing quietly with what was gathered so far.
    boost::system::error_code error;
    for (boost::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
         entry.increment(error))
        if (boost::filesystem::is_directory(entry->status()))
            names.push_back(entry->path().filename().string());
    // Sorted so that extensions are added in the same order on every run, whatever order the
    // directory iterator returns.
    std::sort(names.begin(), names.end());
    return names;
}

void addExtensionLocations(const std::string& folder)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The extension folder itself plus five fixed subfolders, each added without recursion, so
    // deeper folders are not searched.
    for (const char* subfolder : {"", "/icons", "/models", "/Particles", "/Sounds/Music", "/Sounds/SoundFX"})
        groups.addResourceLocation(folder + subfolder, gameFolderArchiveType(), extensionGroup, false);
}

} // namespace

void Game::logResourcesInitialized() { logLine("Initialized game resources "); }

void Game::setupResourceLocations()
{
    boost::system::error_code error;
    // The error-code overload keeps exists from throwing; a path it cannot check counts as absent.
    if (extensionPath.empty() || !boost::filesystem::exists(extensionPath, error))
        return;
    try {
        bool added = false;
        for (const std::string& name : subfolderNames(extensionPath)) {
            const auto enabled = extensions.find(name);
            // Only folders named in the extensions map with a true value are used; unlisted or
            // disabled folders are skipped.
            if (enabled == extensions.end() || !enabled->second)
                continue;
            // The name is appended directly, so extensionPath must already end with a separator.
            addExtensionLocations(extensionPath + name);
            added = true;
        }
        // With nothing enabled, the group is neither initialised nor loaded.
        if (!added)
            return;
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        initialiseScriptGroup(extensionGroup);
        groups.loadResourceGroup(extensionGroup);
        logLine("Initialized Extentions resources ");
    } catch (const Ogre::Exception& e) {
        logLine("EXCEPTION: initGameResources extensions");
        logLine("[ERROR] game extensions not loaded: " + e.getDescription());
    }
}

void Game::changeGame()
{
    // Everything tied to the old game is released before the folders switch over.
    spriteEffectTextures.clear();
    releaseSounds();
    clearMaterialCaches();
    if (hud)
        hud->destroy();
    playerName.clear();
    delete player;
    player = nullptr;
    clearLibraries();
    // The pending values are taken once and then emptied, so a later call does not switch to them
    // again.
    gameFolder = pendingGameFolder;
    levelName = pendingLevelName;
    pendingGameFolder.clear();
    pendingLevelName.clear();
    // Emptied so the old game's enabled extensions do not reach setupResourceLocations.
    extensions.clear();
    versionNumber.clear();
    logResourcesInitialized();
    if (!gameFolder.empty())
        readGameFile(*this);
    defaultTexts.clear();
    std::string defaultLanguage = "default";
    readLocalization(*this, defaultLanguage, defaultTexts);
    setupResourceLocations();
    loadGameData();
    // Set only after the new data has loaded.
    isGameChanged = true;
    logLine("Changed game: " + gameFolder);
}
