// Reads "high.scores", the file Game::saveHighScores writes, back into the
// Game's high-score table and last entered name.
#pragma once

#include <string>

class Game;

// Takes the preference folder's file, the player's own; only without one a
// file of the resource group "Media", else "GAMERSC" (a first start's seed).
// With none it changes nothing, and names a high.scores of the preference
// folder that is a folder. Every top-level SCORE element becomes a row, the first
// PREFS element gives the last entered name. Of a damaged file every line
// that reads gives its row, and the others are counted in one line; a file
// of which nothing reads, or that cannot be opened, logs one line and leaves
// the table as it was.
void readHighScores(Game& game);

// Whether readHighScores takes every line of these bytes that held text; a
// file it does not is kept beside high.scores before the next save.
bool highScoreTextReadsWhole(const std::string& bytes);
