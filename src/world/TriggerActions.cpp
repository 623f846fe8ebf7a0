// What a trigger does when it fires, and the camera speed easing it runs
// while active.
#include "world/Trigger.h"

#include "app/AudioService.h"
#include "app/CameraProjection.h"
#include "app/OverlayWidget.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/Wave.h"
#include "core/Game.h"
#include "core/GameMode.h"
#include "data/AttributeValues.h"
#include "play/Level.h"
#include "play/playState.h"
#include "world/GameCamera.h"
#include "world/PathFollower.h"
#include "world/TriggerKinds.h"

#include <Overlay/OgreOverlayContainer.h>
#include <OgreControllerManager.h>
#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace {
constexpr float musicFadeSeconds = 0.7f;
// The follower's speed multiplier for a camera speed of 1.
constexpr float speedUnit = 0.2f;
} // namespace

// A stop-linked trigger stops its linked objects. Weapon-set and no-start-linked triggers leave
// them alone, and every other type starts them. Sound and music come before the type's own action.
void Trigger::activate()
{
    if (type == triggerStopLinked)
        startLinkedObjects(false);
    else if (type != triggerWeaponSet && type != triggerNoStartLinked)
        startLinkedObjects(true);
    if (!soundName.empty())
        playSound();
    // Music is queued only when hasMusicChange allows it, fading over musicFadeSeconds.
    if (!musicName.empty() && hasMusicChange())
        queueMusic(musicName, musicVolume, musicFadeSeconds, isMusicLooping);
    switch (type) {
    case triggerCamera: activateCamera(); break;
    case triggerWeaponSet: activateWeaponSet(); break;
    case triggerEndOfLevel: activateEndOfLevel(); break;
    case triggerCheckpoint: activateCheckpoint(); break;
    case triggerOverlay: activateOverlay(); break;
    case triggerSmartBomb: activateSmartBomb(); break;
    case triggerScoreAndItems: activateItems(); break;
    case triggerPlayerControl: activatePlayerControl(); break;
    default: break;
    }
}

// Does nothing without the level camera. A shake needs a nonzero duration. For a speed change, the
// follower's current multiplier is stored as the start, and this trigger becomes the level's speed
// trigger, so a previous one stops easing in updateActive.
void Trigger::activateCamera()
{
    GameCamera* camera = level ? level->camera : nullptr;
    if (!camera)
        return;
    if (isCameraShake && CameraShakeDuration != 0.0f)
        camera->shakeTime = CameraShakeDuration;
    if (isCameraSpeed && camera->follower) {
        startCameraSpeed = camera->follower->speedMult;
        level->speedTrigger = this;
    }
}

// Waves pass the set to each enemy. A player is skipped when the set index is past the end of its
// weapon sets. Otherwise the base level is recorded even when the player's weapon stays unchanged.
void Trigger::activateWeaponSet()
{
    Game& game = *Game::getSingletonPtr();
    for (entity* object : linkedFrom) {
        if (object && object->kind == kindWave) {
            for (Enemy* enemy : static_cast<Wave*>(object)->members)
                if (enemy)
                    enemy->resetWeapons(weaponSet);
        } else if (object && object->kind == kindPlayer) {
            auto* target = static_cast<Player*>(object);
            if (weaponSet >= static_cast<int>(target->weaponSets.size()))
                continue;
            game.baseWeaponLevel = static_cast<float>(weaponSet);
            if (!game.isWeaponChangeLocked && (!target->isFocusMode || target->focusWeaponSet == -1))
                target->setWeaponLevel(weaponSet);
        }
    }
}

void Trigger::activateEndOfLevel()
{
    Game& game = *Game::getSingletonPtr();
    // A named next level is passed on only when neither the next-level nor the last-level flag is
    // set; otherwise the name is cleared.
    const bool isNamed = !nextLevelName.empty() && !isNextLevel && !isLastLevel;
    game.nextLevelName = isNamed ? nextLevelName : std::string();
    game.isEndOfLevelShowMessage = isEndOfLevelShowMessage;
    game.isEndOfLevelShowScoreScreen = isEndOfLevelShowScoreScreen;
    game.isEndOfLevelShowHighScoreScreen = isEndOfLevelShowHighScoreScreen;
    game.isLastLevel = isLastLevel;
    game.setGameState(gameModeLevelComplete);
    status = statusEnding;
}

void Trigger::activateCheckpoint()
{
    if (isSaveCameraPosition && level && level->camera)
        level->camera->saveCheckpoint();
    Ogre::Vector3 respawn;
    // The screen point becomes both the respawn and the restart position; nothing changes when it
    // cannot be converted.
    if (isMovePlayer && player && screenPointToCamNode(movePlayerToPosition, respawn)) {
        player->respawnPosition = respawn;
        player->restartPosition = respawn;
    }
    status = statusEnding;
}

// Projects the screen point onto the horizontal plane at the player's play height, seen through
// the player's camera. It then gives that point in CamNode1's frame. It returns false, leaving out
// untouched, when the player, its camera, the scene manager or CamNode1 is absent.
bool Trigger::screenPointToCamNode(const Ogre::Vector2& screenPoint, Ogre::Vector3& out) const
{
    if (!player || !player->camera || !sceneManager || !sceneManager->hasSceneNode("CamNode1"))
        return false;
    Ogre::Vector3 world;
    screenToPlaneY(world, screenPoint, player->playHeight, *player->camera);
    out = sceneManager->getSceneNode("CamNode1")->convertWorldToLocalPosition(world);
    return true;
}

// The shader time of a picture starts at 0 when the overlay appears.
void Trigger::activateOverlay()
{
    if (!overlay)
        return;
    overlay->transitionState = OverlayWidget::transitionAppearing;
    if (overlay->panel && !overlay->isText && overlay->panel->getMaterial()
        && Ogre::ControllerManager::getSingletonPtr()) {
        const float start = -Ogre::ControllerManager::getSingleton().getElapsedTime();
        overlay->panel->setCustomParameter(2, Ogre::Vector4(start, start, start, start));
    }
    // A manual order wins; otherwise each overlay takes the next value of the level's counter, so
    // later overlays draw above earlier ones.
    if (isManualRenderingOrder)
        overlay->setZOrder(static_cast<std::uint16_t>(manualRenderingOrder));
    else if (level)
        overlay->setZOrder(static_cast<std::uint16_t>(++level->overlayCounter));
}

void Trigger::activateSmartBomb()
{
    // An item name is passed only when the bomb cancels bullets.
    if (level && level->state)
        level->state->damageAllEnemies(isCancelling, isCancellingAllBullets,
                                       isCancelling ? smartBombItem : std::string(), smartBombPower, isExplosion,
                                       true);
    status = statusEnding;
}

void Trigger::activateItems()
{
    // Only positive scores are added. Items spawn at the trigger's world position, with the radius
    // truncated to an int, or 0 as the fallback.
    if (itemScore > 0 && level)
        level->addScore(itemScore);
    if (!itemName.empty() && sceneNode)
        Game::getSingletonPtr()->spawnItem(itemName, sceneNode->_getDerivedPosition(), itemNumber,
                                           truncatedInto<int>(itemRadius, 0), itemRandom, false);
}

void Trigger::activatePlayerControl()
{
    // The trigger is done at once, even when there is no player to act on.
    status = statusDone;
    if (!player)
        return;
    player->isFrozen = isFreezePlayer;
    // A player is reshown only when its object exists and is hidden.
    if (isHidePlayer)
        player->setVisible(false);
    else if (player->movableObject && !player->movableObject->isVisible())
        player->setVisible(true);
    player->setShootingDisabled(playerCantShoot);
    player->isNoSmartBomb = isNoSmartBombs;
    if (isInvincible)
        player->invincibilityTime = invincibilityDuration;
    Ogre::Vector3 target;
    // Duration and timer start equal, and the move starts from the player's current position
    // towards the converted screen point.
    if (isMovePlayer && screenPointToCamNode(movePlayerToPosition, target)) {
        player->moveDuration = movePlayerDuration;
        player->moveTimer = movePlayerDuration;
        player->moveStart = player->position;
        player->moveTarget = target;
        player->isBeingMoved = true;
    }
}

// Runs only for the camera-speed trigger the level currently holds. The target is newCameraSpeed *
// 0.2, so a speed of 5 gives a multiplier of 1.
void Trigger::updateActive(double)
{
    if (type != triggerCamera || !isCameraSpeed || !level || level->speedTrigger != this || !level->camera
        || !level->camera->follower)
        return;
    const float targetSpeed = newCameraSpeed * speedUnit;
    // A zero, negative or NaN duration sets the target at once.
    if (!(newCameraSpeedDuration > 0.0f)) {
        level->camera->follower->speedMult = targetSpeed;
        return;
    }
    speedProgress = std::min(static_cast<float>(elapsed / newCameraSpeedDuration), 1.0f);
    // A smoothstep over the progress. For example, at elapsed 1 of duration 2 the progress is 0.5
    // and the ease is (3 - 1) * 0.25 = 0.5. A start of 0.2 and a target of 0.6 then give 0.4.
    const float eased = std::clamp((3.0f - 2.0f * speedProgress) * speedProgress * speedProgress, 0.0f, 1.0f);
    level->camera->follower->speedMult = startCameraSpeed + (targetSpeed - startCameraSpeed) * eased;
}
