// The trigger's life: arming at reset and the per-frame state machine
// (0 waiting, 1 condition met, 2 active, 4 ending, 3 done).
#include "world/Trigger.h"

#include "app/OverlayWidget.h"
#include "core/Game.h"
#include "core/LevelCompletion.h"
#include "platform/Random.h"
#include "world/Obb.h"
#include "world/TriggerKinds.h"

#include <algorithm>
#include <OgreSceneNode.h>

namespace {

bool anyLinkedIs(const std::vector<entity*>& objects, bool (*test)(const entity&))
{
    for (const entity* object : objects)
        if (object && test(*object))
            return true;
    return false;
}

} // namespace

void Trigger::reset()
{
    // Switch-only triggers can fall back to waiting when their condition drops, so only a
    // test-once trigger that is not switch-only is marked as firing once.
    isOnce = type == triggerTestOnce && !isSwitchOnly;
    resetState();
    stopSound();
    if (outline)
        outline->updateScreenPolygon();
    // With nothing linked, every type except a button starts armed; a button is armed later by
    // update. With links, it starts armed for the two linked-done activation types, or when any
    // non-null linked object is disabled.
    if (linkedObjects.empty())
        isStarted = type != triggerButton;
    else
        isStarted = activation_type == activationAllLinkedDone || activation_type == activationAnyLinkedDone
                    || anyLinkedIs(linkedObjects, [](const entity& object) { return object.isDisabled != 0; });
}

void Trigger::resetState()
{
    // Without an overlay endCountdown stays 0, so the first ending step completes at once; with
    // one, ending waits out the disappear animation. Example: appear 0.5 and hold 2 give a
    // duration of 2.5.
    status = statusWaiting;
    elapsed = 0.0;
    endCountdown = 0.0;
    startCameraSpeed = 0.0f;
    speedProgress = 0.0f;
    if (overlay) {
        overlay->setupAnimation();
        overlay->setVisible(false);
        duration = overlay->appearDuration + overlay->holdDuration;
        endCountdown = overlay->disappearDuration;
    }
    // A count-down timer waits its full duration before starting, taken after the overlay may have
    // set it.
    if (type == triggerTimer && isCountDown)
        timeBeforeStart = duration;
    stopSound();
}

void Trigger::update(double seconds)
{
    // A finished trigger only comes back to life when it is switch-only and its condition has
    // dropped.
    if (status == statusDone) {
        if (isSwitchOnly && !isConditionMet())
            status = statusWaiting;
        return;
    }
    if (type == triggerButton && !isStarted && linkedObjects.empty() && (isAlwaysActivated || isInWideView()))
        isStarted = 1;
    // The four steps run in this order within one frame and each checks its own status, so a
    // trigger can go from waiting to active, or to done, in a single update.
    stepWaiting(seconds);
    stepConditionMet(seconds);
    stepActive(seconds);
    stepEnding(seconds);
    // Anchored overlays follow the node's world position; others get the origin.
    if (overlay && (status == statusActive || status == statusEnding))
        overlay->update(seconds, overlay->isAnchored && sceneNode ? sceneNode->_getDerivedPosition()
                                                                  : Ogre::Vector3::ZERO);
}

// A level end met while the game refuses the completion (the ship dying)
// would be spent for nothing and leave the level without an end: it waits,
// and is tested again once play goes on.
void Trigger::stepWaiting(double seconds)
{
    if (!isStarted || status != statusWaiting)
        return;
    if (type == triggerEndOfLevel && isLevelCompletionRefused(Game::getSingletonPtr()->gameMode))
        return;
    if (isConditionMet()) {
        status = statusConditionMet;
        elapsed = 0.0;
    } else if (isOnce && !isSwitchOnly && type != triggerPlainRepeating) {
        status = statusDone;
        elapsed = 0.0;
    }
    // In the frame the condition is first met, elapsed gets this frame's seconds here and again in
    // stepConditionMet.
    elapsed += seconds;
}

// A randomness below 1 would divide by zero: it counts as 1 (always fires).
void Trigger::stepConditionMet(double seconds)
{
    if (status != statusConditionMet)
        return;
    elapsed += seconds;
    bool activates = true;
    if (type == triggerRandom) {
        // Example: a randomness of 4 fires when rand() % 4 is 0; a miss makes the trigger done.
        activates = platform::rand() % std::max(randomness, 1) == 0;
        if (!activates) {
            status = statusDone;
            elapsed = 0.0;
        }
    } else if (type == triggerDelayedStart) {
        activates = elapsed >= timeBeforeStart;
    }
    if (activates) {
        status = statusActive;
        elapsed = 0.0;
        activate();
    }
    // This runs after the activation above, so it can also send a trigger that was just made
    // active back to waiting.
    if (type == triggerDelayedStart && isSwitchOnly && !isConditionMet()) {
        status = statusWaiting;
        elapsed = 0.0;
    }
    // activate() has already run by now, and because the status is done the active and ending
    // steps skip this trigger.
    if (isOnce && !isSwitchOnly) {
        status = statusDone;
        elapsed = 0.0;
    }
}

void Trigger::stepActive(double seconds)
{
    if (status != statusActive)
        return;
    elapsed += seconds;
    updateActive(seconds);
    // The switch-only test runs first; typeEnds is asked only if the trigger is still active.
    if (isSwitchOnly && !isConditionMet() && switchOnlyEnds())
        status = statusEnding;
    if (status == statusActive && typeEnds())
        status = statusEnding;
}

// Whether an active switch-only trigger whose condition failed ends now.
bool Trigger::switchOnlyEnds()
{
    if (overlay) {
        // An overlay stays until it has fully appeared, or for good when it must play to the end;
        // otherwise it starts disappearing.
        if (elapsed <= overlay->appearDuration || isPlayUntilEnd)
            return false;
        overlay->transitionState = OverlayWidget::transitionDisappearing;
        return true;
    }
    if (type == triggerTimer)
        return !isPlayUntilEnd || elapsed > duration;
    if (type == triggerSound)
        return !isPlayUntilEnd || !channel.isPlaying() || isSoundLooping;
    return true;
}

// The end rules by type. Without an overlay a type-1 trigger ends after its
// duration as a timer does.
bool Trigger::typeEnds()
{
    switch (type) {
    case triggerOverlay:
        if (elapsed <= duration || (overlay && overlay->spareFlag))
            return false;
        if (overlay)
            overlay->transitionState = OverlayWidget::transitionDisappearing;
        return true;
    case triggerTimer:
        return elapsed > duration;
    case triggerDelayedStart:
    case triggerRandom:
    case triggerButton:
    case triggerNoStopLinked:
        return isSwitchOnly && !isConditionMet();
    case triggerEndOfLevel:
    case triggerCheckpoint:
    case triggerSmartBomb:
    case triggerScoreAndItems:
    case triggerWeaponSet:
        return true;
    case triggerCamera:
        return !isCameraSpeed;
    case triggerSound:
        // A sound trigger ends once its named sound has stopped, unless a music name is set.
        return !soundName.empty() && !channel.isPlaying() && musicName.empty();
    default:
        return false;
    }
}

void Trigger::stepEnding(double seconds)
{
    if (status != statusEnding)
        return;
    endCountdown -= seconds;
    if (endCountdown > 0.0)
        return;
    // resetState sets waiting, which is overwritten with done just below; the linked objects are
    // stopped in between.
    resetState();
    startLinkedObjects(false);
    status = statusDone;
    // A trigger whose linked objects are still active stays armed for the next round.
    if (anyLinkedIs(linkedObjects, [](const entity& object) { return object.status == entity::statusActive; }))
        isStarted = 1;
}
