// Entering a level: the whole scene of the Game's current level is built in
// a fixed order and play starts.
#include "play/playState.h"

#include "app/Log.h"
#include "app/OverlayTextFonts.h"
#include "app/ResourceLookup.h"
#include "app/TextUtils.h"
#include "combat/Player.h"
#include "combat/bulletDefinition.h"
#include "combat/bulletSpriteBatch.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/materials/ShotMaterials.h"
#include "core/materials/SpriteMaterials.h"
#include "data/LevelReader.h"
#include "data/ReferenceCheck.h"
#include "frontend/ContinueMenu.h"
#include "frontend/GameEndScreen.h"
#include "frontend/GameHUD.h"
#include "frontend/HighScoreMenu.h"
#include "frontend/PauseMenu.h"
#include "frontend/ScoreMenu.h"
#include "platform/Random.h"
#include "platform/SdlKeyboard.h"
#include "platform/TerminationSignals.h"
#include "platform/UntilQuit.h"
#include "play/Level.h"
#include "world/GameCamera.h"
#include "world/sfxManager.h"

#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTimer.h>
#include <OgreViewport.h>

#include <ctime>
#include <functional>
#include <optional>

// A function-local static, so every call returns the same playState, built on the first call and
// kept until the program ends.
playState* playState::getInstance()
{
    static playState instance;
    return &instance;
}

void playState::enter(Ogre::RenderWindow* renderWindow)
{
    logLine("playstate starting!");
    root = Ogre::Root::getSingletonPtr();
    window = renderWindow;
    game = Game::getSingletonPtr();
    keyboard = game->keyboard;
    mouse = game->mouse;
    game->listGameFiles();
    // Seeded with the time in whole seconds: two entries within the same second draw the same
    // random sequence.
    platform::seedRandom(static_cast<unsigned>(std::time(nullptr)));

    enemyFireTime = shotTime = 0.0;
    invincibilityBounds = nullptr;
    game->isGameChanged = false;
    // updatePlayFlow runs enterGameMode whenever the Game's mode differs from lastGameMode, so
    // with -1 here the first frame of play enters the current mode, unless that mode is itself -1.
    lastGameMode = -1;
    sceneManager = game->sceneManager;
    restartPending = 0;
    game->findLevelIndex();
    game->createItemPool();

    // The camera has to exist before createLevel, which hands it to the level and its effects;
    // playCamera is read only after setupScene has made it.
    camera = new GameCamera();
    camera->setupScene();
    playCamera = camera->playCamera;
    logLine("cameraGame initialized");
    createBackgroundViewport();
    createGameViewport();
    createOverlayPreferer();
    createPhysicsWorld();

    // One read of the level's file serves the level's creation, its
    // build and the look for the fonts it needs.
    std::optional<LevelFile> file;
    // Milliseconds from here until the seventh step, so the logged starting time covers the file
    // read, creation, reading and building.
    const unsigned long started = root->getTimer()->getMilliseconds();
    // The rest of entering, in order. A quit signal seen after a step skips
    // the steps left: the level is not started, and the main loop quits
    // before its next frame, however big the level.
    const std::function<void()> steps[] = {
        [&] { file.emplace(game->levelName + ".level"); },
        [&] { createLevel(*file); },
        [&] { createPlayerObject(); },
        [&] { readLevelObjects(*file); },
        [&] { createShipAndMenus(*file); },
        [&] { buildLevel(); },
        [&] {
            logLine("playstate starting time " + std::to_string(root->getTimer()->getMilliseconds() - started));
            camera->updateAspectRatio();
            preloadOverlays(*file);
        },
        [&] { startPlay(); },
    };
    // Each step relies on the ones before it: the first fills file, readLevelObjects fills the
    // player that createPlayerObject made, and attachments need the waves just read. A quit that
    // arrives during a step is seen only once that step has finished.
    for (const auto& step : steps) {
        step();
        if (platform::terminationRequested())
            return;
    }
}

void playState::startPlay()
{
    if (game->hud)
        game->hud->hideLoading();
    // The pause menu is made here, in the last step, so an entry that stops early leaves pauseMenu
    // without one.
    pauseMenu = new PauseMenu();
    pauseMenu->create(this);
    backgroundViewport->update();
    startLevel();
    // After the level starts, SDL events are pumped and a keyboard that is an SdlKeyboard is
    // settled; the dynamic_cast yields null for any other keyboard, which is then left as it is.
    settleEarlierKeys();
}

void playState::settleEarlierKeys()
{
    if (GameManager* manager = GameManager::getSingletonPtr())
        manager->pumpSdlEvents();
    if (auto* keys = dynamic_cast<platform::SdlKeyboard*>(keyboard))
        keys->settle();
}

void playState::createLevel(const LevelFile& file)
{
    // game->level and level->camera are set before create, so create already sees both; the
    // lighting is read before setupShadows runs.
    level = new Level();
    level->state = this;
    game->level = level;
    // The post-effect compositors hang on the camera's viewport.
    level->camera = camera;
    level->create(sceneManager);
    level->physicsWorld = world;
    readLevelLighting(file, *level);
    setupShadows();
    camera->level = level;
    level->effects->camera = camera;
    createBulletMaterials("notFoundBullet.jpg");
    createSpriteMaterial("notFound.jpg", false);
    logLine("Level object initialized");
}

void playState::createPlayerObject()
{
    player = new Player();
    game->player = player;
    player->level = level;
    // The batch keeps the address of waves, so it sees the waves that readLevelObjects puts into
    // that vector later.
    level->bulletBatch->player = player;
    level->bulletBatch->waves = &waves;
    logLine("Player created");
    createScreenBounds();
    pumpWindowsMessages();
    resolveFontSources();
    mendOverlayTextFonts();
}

void playState::readLevelObjects(const LevelFile& file)
{
    readLevel(file, *level, *player, waves, items, triggers, sfxList, game->waveLibrary, levelEntities,
              game->backgroundLibrary, game->itemLibrary);
    // The wave and trigger references are checked right after the read, before createShipAndMenus
    // links and attaches the objects by name.
    checkLevelWaveReferences(*game, waves, file.name());
    checkLevelTriggerReferences(triggers, file.name());
    level->waves = waves;
    level->backgrounds = levelEntities;
    // placedEffects holds the address of sfxList, not its current contents.
    level->placedEffects = &sfxList;
    level->effects->preloadSounds();
    logLine("Read the level");
}

void playState::createShipAndMenus(const LevelFile& file)
{
    game->createPlayer(game->playerName);
    // Links come before attachments; attachEntities hangs riders under a wave's first member's
    // scene node and drops any child that would form a cycle.
    linkEntities(file.name());
    attachEntities();
    level->effects->createSharedParticles();
    level->bulletBatch->create(sceneManager);
    pumpWindowsMessages();
    continueMenu = new ContinueMenu();
    continueMenu->create(this);
    scoreMenu = new ScoreMenu();
    scoreMenu->create(this);
    endScreen = new GameEndScreen();
    endScreen->init();
    highScoreMenu = new HighScoreMenu();
    highScoreMenu->create(game, this);
}

void playState::buildLevel()
{
    // A library entry whose value is null gets no materials.
    for (const auto& entry : platform::untilQuit(game->bulletLibrary))
        if (entry.second)
            createBulletMaterials(entry.second->meshName);
    level->assignRenderQueues();
    level->build();
    level->updateShadowFlags();
    level->isSpriteRefresh = false;
    pumpWindowsMessages();
}
