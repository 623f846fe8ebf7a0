// The name an end of level gives for the game's next level in its list: the
// editor writes "Next_level", and an empty name says the same.
#pragma once

#include <string>

inline bool isDefaultNextLevel(const std::string& name) { return name.empty() || name == "Next_level"; }
