// Names the game shows, its title on the start menu and its levels' names,
// held to the length a caption shows (maxCaptionLength, see
// app/CaptionText.h) as they are read, and named there with the attribute
// that held them.
#pragma once

#include <string>

// The name, cut after maxCaptionLength code points, never inside one. A
// longer name is reported in one "[ERROR] " line naming the file being read
// and `attribute`.
std::string shownName(const std::string& name, const std::string& attribute);
