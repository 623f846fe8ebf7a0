// What the level in play and its play state hold of an enemy or of its guns,
// let go just before they are freed. The enemy's destructor and the one place
// its guns are freed call these, so every path that frees an enemy (a
// checkpoint's reset, a restart, leaving the level, a definition replaced)
// leaves no bar, HUD element, list, lock-on or shot pointing into it.
#pragma once

class Enemy;

// The level's bar and last-hit enemies, the play state's per-frame lists,
// the ship's lock-on targets and what the shots in flight aim at or have hit.
void forgetEnemy(Enemy& enemy);
// Shots in flight from the enemy's guns keep their gun's definition instead.
void forgetGuns(const Enemy& enemy);
