// Letting go of an enemy about to be freed: see EnemyReferences.h.
#include "play/EnemyReferences.h"

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/Weapon.h"
#include "combat/bullet.h"
#include "core/Game.h"
#include "play/Level.h"
#include "play/playState.h"

#include <algorithm>
#include <vector>

namespace {

// The level whose holders may point into the enemy: the Game's, while one plays.
Level* levelInPlay(const Game* game) { return game ? game->level : nullptr; }

// Calls action on the record at each index of live; an empty slot is passed over, and every index
// must lie within records.
template <typename Records, typename Action>
void forEachListed(const ShotList& live, const Records& records, Action action)
{
    for (const std::int32_t index : live)
        if (bullet* record = records[static_cast<std::size_t>(index)])
            action(*record);
}

// Both pools: a player's gun may fire records of the enemy pool.
template <typename Action>
void forEachLiveShot(const Level& level, const Game& game, Action action)
{
    forEachListed(level.liveEnemyBullets, game.enemyBullets, action);
    forEachListed(level.livePlayerBullets, game.playerBullets, action);
}

// A locked shot that loses its target flies on as one whose target died.
void forgetTarget(bullet& shot, entity* enemy)
{
    // Each pointer is cleared only where it names this enemy, so a shot locked onto another enemy
    // keeps its target.
    if (shot.lockTarget == enemy)
        shot.lockTarget = nullptr;
    if (shot.lastHitTarget == enemy)
        shot.lastHitTarget = nullptr;
    shot.hitTargets.erase(enemy);
}

// Erase-remove drops every copy of item, duplicates included, and leaves the list unchanged when
// item is absent.
template <typename T>
void eraseAll(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Null guns and null beams in any weapon set of the ship are skipped.
void forgetInShipGuns(Player& ship, Enemy& enemy)
{
    for (std::vector<Weapon*>& set : ship.weaponSets)
        for (Weapon* gun : set) {
            if (!gun)
                continue;
            eraseAll<entity>(gun->lockTargets, &enemy);
            for (bullet* beam : gun->beams)
                if (beam)
                    forgetTarget(*beam, &enemy);
        }
}

bool isGunOf(const Enemy& enemy, const Weapon* gun)
{
    for (const std::vector<Weapon*>& set : enemy.weaponSets)
        if (std::find(set.begin(), set.end(), gun) != set.end())
            return true;
    return false;
}

} // namespace

// Returns early when no level is in play; past that check game is not null, since levelInPlay
// gives null for a null Game.
void forgetEnemy(Enemy& enemy)
{
    Game* game = Game::getSingletonPtr();
    Level* level = levelInPlay(game);
    if (!level)
        return;
    // The three holders are compared by address; a holder naming another enemy is left as it is.
    for (Enemy** holder : {&level->barEnemy, &level->bossBarEnemy, &level->lastHitEnemy})
        if (*holder == &enemy)
            *holder = nullptr;
    if (level->state) {
        eraseAll(level->state->onScreenEnemies, &enemy);
        eraseAll(level->state->activeEnemies, &enemy);
    }
    if (game->player)
        forgetInShipGuns(*game->player, enemy);
    // Shots of both pools are walked, through the level's lists of live indices.
    forEachLiveShot(*level, *game, [&](bullet& shot) { forgetTarget(shot, &enemy); });
}

void forgetGuns(const Enemy& enemy)
{
    const Game* game = Game::getSingletonPtr();
    const Level* level = levelInPlay(game);
    // An enemy with no weapon sets fired nothing, so the shots need not be walked.
    if (!level || enemy.weaponSets.empty())
        return;
    forEachLiveShot(*level, *game, [&](bullet& shot) {
        // A gun that is its own definition would leave the shot pointing at the freed gun, so the
        // shot's weapon becomes null then.
        if (shot.weapon && isGunOf(enemy, shot.weapon))
            shot.weapon = shot.weapon->definition != shot.weapon ? shot.weapon->definition : nullptr;
    });
}
