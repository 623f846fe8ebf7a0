// Picking an item up: the touch test against the player's outlines, the
// effect of each kind, the medal score rule and the end of a medal chain.
#include "world/Item.h"

#include "app/AudioService.h"
#include "app/CollisionResult.h"
#include "combat/Player.h"
#include "core/Game.h"
#include "core/effects/ParticleSystemAccess.h"
#include "data/AttributeValues.h"
#include "play/Level.h"
#include "world/Obb.h"
#include "world/sfxManager.h"

#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

// Returns -1 and changes nothing unless there is a player in the playing state, the item is on
// screen, it has an outline and that outline touches the player. Otherwise it marks the item
// collected and stops its start particles. It starts the end effect at the inner node's position
// unless the end sound is "none". It then applies the kind's effect, adds the points, plays the
// pickup sound and returns the item's kind.
int Item::collect(double /*dt*/)
{
    if (!player || player->status != Player::statusPlaying || !isOnScreen || outlines.empty() || !touchesPlayer())
        return -1;
    status = statusCollected;
    if (startParticles)
        startParticles->setEmitting(false);
    if (sfxEndName != "none") {
        startEffect(endParticles, endParticlesName, sfxEndName);
        if (Ogre::ParticleEmitter* first = emitterAt(endParticles, 0))
            first->setPosition(innerNode->getPosition());
    }
    applyEffect();
    // pointsOf advances the medal chain and the medal totals, so it must run exactly once per
    // pickup.
    const long long points = pointsOf();
    Game& game = *Game::getSingletonPtr();
    if (level) {
        level->addScore(points);
        // The popup shows the points scaled by the multiplier rounded to hundredths, using integer
        // division. For example, 150 points at a multiplier of 1.5 gives 150 * 150 / 100 = 225.
        // The level itself is given the unscaled points.
        if (game.isShowItemScore)
            level->spawnScorePopup(sceneNode->_getDerivedPosition(),
                                   points * std::llround(game.multiplier * 100.0) / 100);
    }
    const float pitch[2] = {sound_pitch.x, sound_pitch.y};
    randomizePitch(playSound(soundName, volume, noSoundPosition, false), pitch);
    return itemKind;
}

// A hit is an overlap now; the relative motion of the two outlines is
// passed for the sweep the test also makes.
bool Item::touchesPlayer() const
{
    // Only the item's first outline is tested, and player outlines with isCollideWithItems off are
    // skipped.
    const Obb& own = *outlines.front();
    for (const Obb* outline : player->outlines) {
        if (!outline->isCollideWithItems)
            continue;
        CollisionResult result;
        Obb::collides(*outline, own, outline->centre - own.centre, result);
        if (result.intersect)
            return true;
    }
    return false;
}

void Item::applyEffect()
{
    Game& game = *Game::getSingletonPtr();
    switch (itemKind) {
    case itemKindLife:
        // A gain, or no change, is always applied. A loss is applied only when the player's life
        // loss is not blocked.
        if (energyGiven >= 0 || !player->isLifeLossBlocked)
            player->setLife(game.currentLife + energyGiven);
        break;
    case itemKindCounter:
        ++player->itemCount;
        if (level && level->effects)
            level->effects->emitParticleItem(sceneNode->_getDerivedPosition());
        break;
    case itemKindForceField:
        // When life-based, the field gets no duration and ForceFieldLife truncated to an int, with
        // 0 as the fallback. Otherwise it gets the duration and a life of 0.
        player->startForceField(ForceFielduseLife ? 0.0f : ForceFieldDuration,
                                ForceFielduseLife ? truncatedInto<int>(ForceFieldLife, 0) : 0, ForceFieldSFX,
                                ForceFieldEndSound, ForceFieldEndSoundVolume, ForceFieldHitSound,
                                ForceFieldHitSoundVolume);
        // A radius of 0 is set whenever the item does not use its own radius.
        player->forceField.radius = isForceFieldUseRadius ? forceFieldRadius : 0.0f;
        break;
    case itemKindBomb:
        // A bomb is added only when smart bombs are fired with a button, and the count stops at
        // maxSmartBombs.
        if (game.isSmartbombUseButton)
            game.currentBombs = std::min(game.currentBombs + 1, game.maxSmartBombs);
        break;
    case itemKindWeapon:
        // The base level is recorded even when the player's weapon stays as it is, because changes
        // are locked or a focus weapon set is in use.
        game.baseWeaponLevel = static_cast<float>(weaponSlot);
        if (!game.isWeaponChangeLocked && (!player->isFocusMode || player->focusWeaponSet < 0))
            player->setWeaponLevel(weaponSlot);
        break;
    case itemKindEnergy:
        game.addEnergy(powerUpAdd);
        break;
    case itemKindGauge:
        game.addGauge(gaugeAdd);
        break;
    case itemKindMultiplier:
        game.multiplier = std::min(game.multiplier + multiplier, game.maxMultiplier);
        break;
    default:
        break;
    }
}

// Non-medals return Score unchanged. For a medal with Score 100 whose definition's counter is 3,
// with per-medal increments on: 100 * 3 = 300. That value is capped at maxMedailValue and added to
// medalTotal. With total chaining, the whole total is returned instead. The counter lives on the
// definition item, so every drop of one definition shares it.
long long Item::pointsOf()
{
    long long points = Score;
    if (itemKind != itemKindMedal)
        return points;
    Game& game = *Game::getSingletonPtr();
    Item& medal = *definition();
    if (game.isChainingMedalIncrementMedailScore)
        points *= medal.medalCounter;
    points = std::min<long long>(points, game.maxMedailValue);
    game.medalTotal += points;
    if (game.isMedalsTotalChaining)
        points = game.medalTotal;
    if (game.isChainingMedalScoreAsMult)
        game.medalChainValue += points;
    game.medalType = medal.medalType;
    ++medal.medalCounter;
    if (game.isMedalsChaining)
        ++game.medalChainValue;
    return points;
}

// Does nothing unless this is a medal and losing one is set to break the chain. Otherwise it
// clears the chain value, the medal type and the total, and puts the multiplier back to 1 when
// medal scores feed it.
void Item::breakMedalChain()
{
    Game& game = *Game::getSingletonPtr();
    if (itemKind != itemKindMedal || !game.isLoosingMedailBreakMultiplier)
        return;
    game.medalChainValue = 0;
    game.medalType = 0;
    game.medalTotal = 0;
    if (game.isChainingMedalScoreAsMult)
        game.multiplier = 1.0;
    if (level)
        level->flagAllItemDefinitions();
}
