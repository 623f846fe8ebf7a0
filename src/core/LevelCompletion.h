// When the game takes a level's completion: not while the ship dies, nor
// once the game is over.
#pragma once

#include "core/GameMode.h"

inline bool isLevelCompletionRefused(int mode) { return mode == gameModePlayerDying || mode == gameModeGameOver; }
