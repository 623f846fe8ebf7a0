// The Level's life: made for a play of the level, updated each frame,
// set back at a restart and taken apart at the end.
#include "play/Level.h"

#include "app/AudioService.h"
#include "app/CompositorBudget.h"
#include "app/OverlayVisibility.h"
#include "combat/ShotDeathEffects.h"
#include "combat/bulletSpriteBatch.h"
#include "core/Game.h"
#include "core/materials/MaterialModule.h"
#include "core/materials/PictureMaterials.h"
#include "data/HudReader.h"
#include "frontend/GameHUD.h"
#include "world/GameCamera.h"
#include "world/sfxManager.h"

#include <OgreCompositorManager.h>

#include <OgreLight.h>
#include <OgreManualObject.h>
#include <OgreSceneManager.h>

// Sets the fog, light and colour values to fixed starting values and empties the music name.
void Level::setDefaults()
{
    fogStart = 50.0;
    fogEnd = 1000.0;
    fogDensity = 0.2;
    fogColour = Ogre::ColourValue(0.6f, 0.9f, 1.0f, 1.0f);
    Rot = Ogre::Vector3(300.0f, 15.0f, 0.0f);
    SunInt = 1.0f;
    AmbiantInt = 0.2f;
    Col = Ogre::ColourValue(1.0f, 0.96f, 0.84f, 1.0f);
    Amb = Ogre::ColourValue(0.55f, 0.6f, 0.7f, 1.0f);
    music.clear();
}

namespace {

// Each name is used both to add its compositor and to remove it, so the two must stay the same.
const char* const pixelateName = "pixelateFX";
const char* const colourName = "PostFX";
const char* const televisionName = "TVFX";
// The darkened frame the camera shows over play.
const char* const vignetteName = "EditorVignette";

// The level's sounds that play without a position, loaded before play so
// that their first start does not wait for the file.
void loadLevelSounds(const Game& game)
{
    for (const std::string* name :
         {&game.gaugeReadySound, &game.gaugeStartSound, &game.cancelSoundName, &game.Sound1up, &game.textSound})
        loadSound(*name, false, false, false, false);
}

// The Game's volume settings in percent.
void applyVolumes(const Game& game)
{
    // Volumes are applied at every create, so a changed setting takes effect with the next level.
    setMasterVolume(game.masterVolume);
    setMusicVolume(game.musicVolume);
    setEffectsVolume(game.sfxVolume);
}

} // namespace

void Level::addPostEffects()
{
    isPostEffects = Game::getSingletonPtr()->postFX;
    if (!isPostEffects || !camera || !camera->viewport)
        return;
    // Added switched off; applyPostEffects switches on what shows.
    pixelateCompositor = addCompositorWithinBudget(*camera->viewport, pixelateName);
    colourCompositor = addCompositorWithinBudget(*camera->viewport, colourName);
    tvCompositor = addCompositorWithinBudget(*camera->viewport, televisionName);
}

// Only compositors that were added are removed; all three pointers are then set to null, even
// without a viewport, so applyPostEffects skips them.
void Level::removePostEffects()
{
    if (camera && camera->viewport) {
        Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
        if (pixelateCompositor)
            compositors.removeCompositor(camera->viewport, pixelateName);
        if (colourCompositor)
            compositors.removeCompositor(camera->viewport, colourName);
        if (tvCompositor)
            compositors.removeCompositor(camera->viewport, televisionName);
    }
    pixelateCompositor = colourCompositor = tvCompositor = nullptr;
}

void Level::create(Ogre::SceneManager* scene)
{
    // Tearing down any earlier build first lets create be called again for a new play without
    // leaving the old layers and effects behind.
    destroy();
    sceneManager = scene;
    Game& game = *Game::getSingletonPtr();
    levelName = game.levelName;
    scorePopups.clear();
    // Each of the scorePopupCount popups is made and given the scene and this level before play.
    for (std::size_t slot = 0; slot < scorePopupCount; ++slot) {
        scorePopups.push_back(std::make_unique<ScorePopup>());
        scorePopups.back()->init(scene, this);
    }
    bulletBatch = new bulletSpriteBatch(this);
    manualObjects = std::make_unique<ManualObjectRegister>();
    manualObjects->level = this;
    manualObjects->sceneManager = scene;
    createEnemyLifeBars();
    createGauge();
    createChainGauge();
    // The HUD is built anew for every level.
    if (game.hud)
        game.hud->destroy();
    // readHUD runs after the old HUD is destroyed and before the background panel and HUD are
    // created again.
    readHUD(game);
    if (game.hud) {
        game.hud->createBackgroundPanel();
        game.hud->create();
    }
    loadLevelSounds(game);
    createLights();
    createScorePopupTextures();
    createMultiplierPopupTextures();
    createAnimatedPictureMaterial("notFound.jpg", std::string());
    loadPauseSound();
    applyVolumes(game);
    addPostEffects();
    game.createBulletPools();
}

void Level::destroy()
{
    removePostEffects();
    // The scene is cleared after the level: the bursts' systems and nodes
    // go while it still holds them.
    shotDeathEffects->destroy();
    releaseShotPools();
    destroyManualObjects();
    manualObjects.reset();
    scorePopups.clear();
    destroyEnemyLifeBars();
    destroyGauges();
    destroyChainGauge();
    destroyLayers();
    // The camera showed it for play; the screens after play have none.
    setOverlayVisible(vignetteName, false);
    destroyLights();
}

// playClock adds up the frame times since the last full restart and drives the sky; three frames
// of 0.016 give 0.048.
void Level::update(double dt)
{
    playClock += dt;
    if (camera)
        camera->showSkyTime(playClock);
    updateExplosionLight(dt);
    const Game& game = *Game::getSingletonPtr();
    // The enemy bar is stepped only while the game names a back picture for it.
    if (!game.enemyLifebarTextureBack.empty())
        updateEnemyLifeBar(dt);
    if (game.isGauge)
        layoutGauge();
    if (game.isChaining)
        layoutChainGauge();
    updateDisplayedScore(dt);
    effects->update(dt);
    shotDeathEffects->step(dt);
    for (const std::unique_ptr<ScorePopup>& popup : scorePopups)
        if (popup->active)
            popup->update(dt);
}

// Bars start full and gauges empty; the score count-up step goes back to 1 and the clock to 0.
void Level::resetCounters()
{
    scoreCountUpStep = 1;
    explosionLightRange = 0.0f;
    playClock = 0.0;
    gaugeFill = gaugeShown = chainFill = chainShown = 0.0f;
    barTarget = barShown = 1.0f;
    barTime = barIntro = barFallStep = 0.0f;
    barMaxHp = 0;
}

// A full restart also resets the counters and restarts the music; both kinds clear score, kills,
// item map, popups and effects.
void Level::restart(bool full)
{
    stopAllSoundsWithFade();
    Game& game = *Game::getSingletonPtr();
    game.levelScore = 0;
    killedEnemyCount = 0;
    resetItemMap();
    if (full)
        resetCounters();
    if (game.hud)
        game.hud->setBackground(backgroundGameName);
    updateExplosionLight(0.0);
    if (explosionLight)
        explosionLight->setVisible(false);
    setOverlayVisible(emptyOverlay, false);
    setOverlayVisible(lifeOverlay, false);
    setOverlayVisible(life2Overlay, false);
    gaugeFill = gaugeShown = chainFill = chainShown = 0.0f;
    // This runs after resetCounters, so even a full restart leaves the enemy bar empty rather than
    // full.
    barTarget = barShown = 0.0f;
    // The gauge is redrawn from the value the Game carries over; at 0 the ready sound may play
    // again and the ready layer hides.
    updateGaugeDisplay(game.gaugeValue);
    setChainGauge(0.0f);
    stopAllScorePopups();
    if (full) {
        stopMusic();
        resumeMusic();
    }
    stopEffects();
    effects->clear();
    playValueA = 0;
    playValueB = 1;
    resetMaterialMaps();
}

// A name whose object the scene no longer has is skipped; each object is detached before it is
// destroyed, and the name list is emptied after.
void Level::destroyManualObjects()
{
    if (!manualObjects)
        return;
    Ogre::SceneManager* scene = manualObjects->sceneManager;
    for (const std::string& name : manualObjects->names) {
        if (!scene || !scene->hasManualObject(name))
            continue;
        Ogre::ManualObject* object = scene->getManualObject(name);
        if (object->isAttached())
            object->detachFromParent();
        scene->destroyManualObject(object);
    }
    manualObjects->names.clear();
}
