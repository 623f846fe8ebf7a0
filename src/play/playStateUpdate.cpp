// The frame of play: the Game's timers, the world step of the level with
// the guns and shots in fixed steps, the physics world, the listener of the
// 3D sound and the two game modes that leave the state.
#include "play/playState.h"

#include "app/AudioService.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/ShotLaunchStep.h"
#include "combat/bulletSpriteBatch.h"
#include "core/EngineFrame.h"
#include "core/FadeStates.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "frontend/GameHUD.h"
#include "frontend/PauseMenu.h"
#include "frontend/StartMenuState.h"
#include "play/FixedSteps.h"
#include "play/Level.h"
#include "play/PlayerPosition.h"
#include "world/GameCamera.h"
#include "world/background.h"

#include <OgreCamera.h>
#include <OgreCompositorInstance.h>
#include <OgreRenderTarget.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <btBulletDynamicsCommon.h>

namespace {

// The Game's full-screen mode value under which the television look draws
// the overlays into its own scene target.
constexpr int fullScreenModeScaled = 2;
// Physics steps a frame takes for a ship that is not layered: one plus these.
constexpr int extraPhysicsSteps = 11;

// The modes in which the level moves; any other mode, such as going back to the start menu or to
// the next level, returns false, so the world stands still while those modes wait for the fade in
// leaveWhenFaded.
bool isWorldStepMode(int mode)
{
    switch (mode) {
    case gameModeBeforePlay:
    case gameModePlaying:
    case gameModePlayerDying:
    case gameModeRespawn:
    case gameModeLevelComplete:
    case gameModeGameCompleted: return true;
    default: return false;
    }
}

// In these two modes the camera stops following its path, and triggers, player control and the
// smart-bomb timer stop, while waves, shots, items and physics still run.
bool isLevelEnding(int mode) { return mode == gameModeLevelComplete || mode == gameModeGameCompleted; }

// The television look renders the scene into a texture first: that
// texture's viewport must draw the overlays then.
void showOverlaysUnderTv(const Game& game, const Level* level)
{
    // Only the Game's full-screen mode 2, on a level that uses the TV effect with its compositor
    // present and enabled, draws into the "scene" target; in every other case the viewports stay
    // as they are.
    if (game.fullscreen != fullScreenModeScaled || !level || !level->isPostTV || !level->tvCompositor
        || !level->tvCompositor->getEnabled())
        return;
    Ogre::RenderTarget* target = level->tvCompositor->getRenderTarget("scene");
    if (!target || target->getNumViewports() == 0)
        return;
    Ogre::Viewport* viewport = target->getViewport(0);
    // The flag is set only when it is off, so calling this every frame changes nothing after the
    // first time.
    if (!viewport->getOverlaysEnabled())
        viewport->setOverlaysEnabled(true);
}

bool isFadeSettled(const Game& game) { return game.fadeState == fadeIdle || game.fadeState == fadedOut; }

} // namespace

// The play flow runs before game->update, the HUD texts after it, the world step only while the
// level is not changing, the game is not paused and the mode moves the world, and leaveWhenFaded
// last, so a change of state comes after all of this frame's work.
void playState::update(double dt)
{
    if (!game)
        return;
    showOverlaysUnderTv(*game, level);
    setDebugOverlaysVisible(true);
    updatePlayFlow(dt);
    endBackgroundRefresh();
    game->update(dt);
    if (!game->isLevelChanging)
        updateSfx(dt);
    if (game->hud) {
        game->hud->updateTexts();
        game->hud->updateDebugInfos();
    }
    if (!game->isLevelChanging && !game->isPaused && isWorldStepMode(game->gameMode))
        runWorldStep(dt);
    if (pauseMenu && pauseMenu->isShown)
        pauseMenu->update(dt);
    if (game->isSoundOn && camera && camera->playCamera)
        updateSound(static_cast<float>(dt), camera->playCamera->getRealPosition(),
                    camera->playCamera->getRealDirection());
    freedMemoryPace.advance(dt);
    leaveWhenFaded();
}

void playState::endBackgroundRefresh()
{
    // Runs once: while the countdown is above 0 or the flag is set it returns; the first frame it
    // reaches 0 or below, the background viewport stops redrawing itself, and a countdown of -0.02
    // is put back to 0.
    if (game->displayCountdown > 0.0 || game->isDisplayCountdownDone)
        return;
    if (backgroundViewport)
        backgroundViewport->setAutoUpdated(false);
    game->isDisplayCountdownDone = true;
    game->displayCountdown = 0.0;
}

void playState::runWorldStep(double dt)
{
    // Checked before anything moves, so a lost pad pauses the game before this step's control and
    // shots.
    watchController();
    const int mode = game->gameMode;
    if (camera && !isLevelEnding(mode))
        camera->update(dt);
    collectActiveEnemies();
    updateBackgroundVisibility();
    collectVisibleBackgrounds();
    for (background* entry : visibleBackgrounds)
        entry->updateObbScreenPolygons();
    if (!isLevelEnding(mode))
        updateTriggers(dt);
    updateWaves(dt);
    if (player && player->status == Player::statusPlaying)
        player->updateFocus(dt);
    if (mode != gameModePlayerDying && !isLevelEnding(mode)) {
        updatePlayerControl(dt);
        if (game->smartBombTime > 0.0f)
            updateBombTimer(dt);
    }
    // Runs after updatePlayerControl, so the ship's shots use this frame's position; the bullet
    // batch then takes both bullet arrays after they have moved.
    stepGunsAndShots(dt);
    if (level && level->bulletBatch)
        level->bulletBatch->update(game->enemyBullets.data(), game->playerBullets.data());
    updateItems(dt);
    if (level)
        level->update(dt);
    // The ship's transform goes into the physics world before the step and is read back after it;
    // contacts are checked on the stepped state.
    if (player)
        player->syncPhysicsTransform();
    stepPhysics(dt);
    if (player) {
        player->syncFromPhysics();
        player->checkPhysicsContacts(dt);
    }
}

void playState::watchController()
{
    // padLost is 1 while a pad is present; when the pad goes, the game pauses once and the flag
    // clears, so it does not pause again each frame. A pad that was never connected never pauses
    // it.
    if (game->gameController) {
        padLost = 1;
    } else if (padLost) {
        padLost = 0;
        setGamePaused(true);
    }
}

void playState::stepGunsAndShots(double dt)
{
    if (!player || !level)
        return;
    // Taken once, so every enemy in every fixed step aims at where the ship was at the start of
    // this update.
    const Ogre::Vector3 target = playerPosition(*player);
    runFixedSteps(enemyFireTime, dt, maxEnemyFireSteps, [&] {
        ShotLaunchStep step(*level);
        for (Enemy* enemy : activeEnemies)
            if (enemy->status == Enemy::statusAlive)
                enemy->updateShoot(target);
    });
    runFixedSteps(shotTime, dt, maxShotSteps, [&] {
        if (player->status == Player::statusPlaying) {
            ShotLaunchStep step(*level);
            player->shoot(fixedStep);
        }
        // With the old timing the bullets skip the fixed steps and move once by the whole dt after
        // the loops.
        if (game->isUseOldBulletTiming)
            return;
        updateEnemyBullets(fixedStep, target);
        updatePlayerBullets(fixedStep);
        // Refreshes the camera node and its children inside each step, so the next step works on
        // the camera's current position.
        if (sceneManager && sceneManager->hasSceneNode("CamNode1"))
            sceneManager->getSceneNode("CamNode1")->_update(true, false);
    });
    if (game->isUseOldBulletTiming) {
        updateEnemyBullets(dt, target);
        updatePlayerBullets(dt);
    }
}

void playState::stepPhysics(double dt)
{
    if (!world || dt <= 0.0)
        return;
    // Bullet with 0 substeps takes one step of the full dt, ignoring fixedStep: a layered ship
    // gets 1 step, any other 12, so at dt = 1/60 the world advances 0.2 s.
    const int steps = player && player->isLayered ? 1 : 1 + extraPhysicsSteps;
    for (int i = 0; i < steps; ++i)
        world->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(fixedStep));
}

void playState::leaveWhenFaded()
{
    const int mode = game->gameMode;
    // Waits until the fade is idle or fully out before leaving the state.
    if ((mode != gameModeBackToStartMenu && mode != gameModeNextLevel) || !isFadeSettled(*game))
        return;
    if (mode == gameModeBackToStartMenu) {
        stopAllSoundsWithFade();
        GameManager::getSingleton().changeState(startMenuState::getInstance());
        return;
    }
    if (game->hud)
        game->hud->showLoading();
    // The loading text is rendered and the window updated three times before changeState, so it is
    // on screen during the reload; the mode and pause are reset first so the re-entered state
    // starts in gameModeBeforePlay.
    if (root)
        renderEngineFrame(*root, stillFrame);
    for (int i = 0; i < 3; ++i)
        if (window)
            window->update();
    game->gameMode = gameModeBeforePlay;
    game->isPaused = false;
    GameManager::getSingleton().changeState(this);
}
