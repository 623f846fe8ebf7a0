/*
 * Builds the running game at start-up. init reads config.ini, bounded by the settings template
 * when one loads, then creates the play scene, the HUD, the language choice and the hidden black
 * overlay, and only then resets the game. loadSoundSettings later rereads just the two volume
 * settings, with the same template as bounds.
 */
#include "core/Game.h"

#include "app/Log.h"
#include "core/ConfigReading.h"
#include "core/ConfigResource.h"
#include "frontend/GameHUD.h"
#include "platform/Locale.h"

#include <OgreConfigFile.h>
#include <OgreMovableObject.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayManager.h>
#include <Overlay/OgreOverlaySystem.h>

namespace {

const unsigned short japaneseLanguageId = 1041;

// The scene manager of play with its camera node and the two play cameras.
Ogre::SceneManager* createPlayScene()
{
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
    // Registering the overlay system as a render queue listener lets overlays draw in this scene;
    // without one the scene has no overlays.
    if (Ogre::OverlaySystem* overlays = Ogre::OverlaySystem::getSingletonPtr())
        scene->addRenderQueueListener(overlays);
    // These defaults apply to objects created afterwards: visible under mask 1, and query flag 0,
    // so scene queries miss them unless flags are set.
    Ogre::MovableObject::setDefaultVisibilityFlags(1);
    Ogre::MovableObject::setDefaultQueryFlags(0);
    scene->getRootSceneNode()->createChildSceneNode("CamNode1", Ogre::Vector3::ZERO,
                                                    Ogre::Quaternion::IDENTITY);
    logLine("sceneManager initialized");
    // Both cameras are created by name and are not attached to a node here.
    scene->createCamera("PlayCam");
    scene->createCamera("PlayCollisionCam");
    return scene;
}

// The desktop's language decides, whatever config.ini held.
std::string chooseLanguage()
{
    const unsigned short languageId = platform::userInterfaceLanguage();
    // Any language id other than Japanese gives english.
    const std::string language = languageId == japaneseLanguageId ? "japanese" : "english";
    logLine("Langage is: " + language);
    logLine("LANGID is: " + Ogre::StringConverter::toString(static_cast<unsigned>(languageId)));
    return language;
}

// The black full-screen overlay, hidden; null when the game does not provide it.
Ogre::Overlay* fetchHiddenBlackOverlay()
{
    Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr();
    // A missing overlay manager is treated the same as a missing overlay.
    Ogre::Overlay* black = overlays ? overlays->getByName("BlackBG") : nullptr;
    if (!black) {
        logLine("[ERROR] can't find overlay: BlackBG" + namedBy("the screen fade at start-up", ""));
        return nullptr;
    }
    black->hide();
    return black;
}

} // namespace

void Game::init()
{
    Ogre::ConfigFile config;
    // Without a config resource the defaults stay as they are; a template that fails to load is
    // passed as null.
    if (loadConfigResource(config)) {
        Ogre::ConfigFile gameTemplate;
        applyConfig(*this, config, loadSettingsTemplate(gameTemplate, programFolder) ? &gameTemplate : nullptr);
    }
    sceneManager = createPlayScene();
    hud = new GameHUD();
    language = chooseLanguage();
    fadeOverlay = fetchHiddenBlackOverlay();
    // Last, because it runs with the scene, HUD and overlay already in place.
    resetGame();
}

void Game::loadSoundSettings()
{
    Ogre::ConfigFile config;
    if (!loadConfigResource(config))
        return;
    // Read as every start reads them, within the same bounds.
    Ogre::ConfigFile gameTemplate;
    const Ogre::ConfigFile* defaults = loadSettingsTemplate(gameTemplate, programFolder) ? &gameTemplate : nullptr;
    // Only these two keys are reread; other settings keep their current values.
    reapplySetting(*this, "sound", "musicVolume", config, defaults);
    reapplySetting(*this, "sound", "sfxVolume", config, defaults);
}
