// The enemies' shots against backgrounds, blocking enemies and the player.
#include "play/ShotHits.h"

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/Weapon.h"
#include "combat/bullet.h"
#include "core/Game.h"
#include "play/Level.h"
#include "play/playState.h"
#include "world/GameCamera.h"
#include "world/Obb.h"
#include "world/sfxManager.h"

#include <OgreSceneNode.h>

namespace {

// The aim point leads the player by this many steps of its velocity.
constexpr float aimLead = 5.0f;

// The current level's effects manager, or null when no level is loaded; every caller skips its
// effect on null.
sfxManager* effectsOf(const Game& game)
{
    return game.level ? game.level->effects : nullptr;
}

void emitItemParticles(const Game& game, const Ogre::Vector3& position)
{
    if (sfxManager* effects = effectsOf(game))
        effects->emitParticleItem(position);
}

bool isPlaying(const Player* player)
{
    return player && player->status == Player::statusPlaying;
}

// The lead is five steps of the player's current velocity: a velocity of (10,0,0) with a dt of
// 0.02 moves the aim by 10·0.02·5 = (1,0,0). A player who is not playing gets the bare target.
Ogre::Vector3 aimPoint(const Player* player, const Ogre::Vector3& target, double dt)
{
    if (!isPlaying(player))
        return target;
    return target + player->velocity * static_cast<float>(dt) * aimLead;
}

} // namespace

// Fills the shared hit targets once per step of all enemy shots, with backgrounds, the on-screen
// enemies and, when it is open to fire, the player. Whether the player is open is read here once,
// so it holds for every shot of this step.
EnemyShotHits::EnemyShotHits(playState& state, Game& game, double dt, const Ogre::Vector3& target)
    : state(state), game(game), targets(state.hitTargets), dt(dt), flight(aimPoint(state.player, target, dt)),
      isPlayerOpen(isOpenToFire(state.player)),
      playerTest(game, targets, viewAspectRatio(state, game))
{
    targets.fileBackgrounds(state.visibleBackgrounds);
    targets.fileEnemies(state.onScreenEnemies, true);
    if (isPlayerOpen)
        targets.filePlayer(*state.player);
}

// The tests run in this order, and the first one that ends or stops the shot skips the rest:
// background, blocking enemy, then player.
void EnemyShotHits::step(bullet& shot)
{
    // Without a ship in play each shot homes on the point its gun gave it.
    if (!isPlaying(state.player))
        flight.aimAt(shot.aimPoint);
    double step = dt;
    flight.advance(shot, step);
    // A shot that stopped flying during the advance, or that has no outline, is not tested at all.
    if (shot.state != bullet::stateFlying || !shot.obb)
        return;
    flight.project(shot);
    if (!shot.isVisible)
        return;
    if (endsOnBackground(shot, targets) || stopOnEnemies(shot))
        return;
    if (isPlayerOpen && isFlyingOnScreen(shot) && hitPlayer(shot))
        endShot(shot);
}

bool EnemyShotHits::stopOnEnemies(bullet& shot)
{
    // An enemy that is the template object of the shot's weapon is passed over.
    const entity* owner = shot.weapon ? shot.weapon->templateObject : nullptr;
    // The first alive enemy outline the shot meets stops it, and no later outline is tested.
    for (std::int32_t number : targets.enemyOutlines.near(*shot.obb)) {
        const Enemy* enemy = targets.enemyOf[static_cast<std::size_t>(number)];
        if (enemy->status != Enemy::statusAlive || enemy == owner)
            continue;
        if (!meets(shot, targets.enemyOutlines.target(number)))
            continue;
        emitItemParticles(game, shot.worldPosition());
        endShot(shot);
        return true;
    }
    return false;
}

bool EnemyShotHits::meets(const bullet& shot, const Obb& outline) const
{
    CollisionResult result;
    // The sweep uses the movement relative to the outline: if both moved (5,0,0), the relative
    // movement is zero and only their present overlap counts.
    Obb::collides(*shot.obb, outline, shot.obb->movement - outline.movement, result);
    return result.willIntersect;
}

void EnemyShotHits::endShot(bullet& shot)
{
    // A shot that cannot die shows its impact and flies on.
    if (shot.isInvincible)
        shot.spawnImpactParticles();
    else
        shot.die(true, false);
}

// Every kind of contact returns true, so step ends the shot on a force field or armour too. Only a
// ship contact hurts the player, using the shot's own damage, whereas the force field absorbs the
// weapon's damage, or 0 when there is no weapon.
bool EnemyShotHits::hitPlayer(bullet& shot)
{
    Player& player = *state.player;
    const PlayerContact contact = playerTest.find(player, *shot.obb, false);
    switch (contact.kind) {
    case PlayerContact::Kind::none:
        return false;
    case PlayerContact::Kind::forceField:
        emitItemParticles(game, shot.worldPosition());
        absorbOnForceField(player, shot.weapon ? shot.weapon->damage : 0);
        return true;
    case PlayerContact::Kind::armour:
        if (game.isBulletSpawnSfxOnInvinciblePlayer)
            emitItemParticles(game, shot.worldPosition());
        return true;
    case PlayerContact::Kind::ship:
        break;
    }
    player.hit(shot.damage, Enemy::hitShot, shot.worldPosition());
    sfxManager* effects = effectsOf(game);
    // Sparks appear at the contacted outline's node, not at the shot.
    if (game.isAnyImpactSpawnParticles && effects && contact.outline->sceneNode)
        effects->emitSparks(contact.outline->sceneNode->_getDerivedPosition());
    return true;
}

float viewAspectRatio(const playState& state, const Game& game)
{
    // The camera's aspect ratio is used when there is a camera, and the game's otherwise.
    return state.camera ? state.camera->aspectRatio : game.aspectRatio;
}
