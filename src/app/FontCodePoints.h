// A font's code_points ranges as its glyphs are made: Ogre walks each range
// to its last point inclusive in 32 bits, so that a range ending at
// 4294967295 never ends, and renders every glyph of every range when the
// font loads. The ranges are held within Unicode and a total of glyphs that
// loads at once, each mend an error at its line.
#pragma once

#include <OgreScriptCompiler.h>

// The most glyphs a font renders when it loads: more than any alphabet or
// the common Chinese characters need, in one texture of 8192 pixels a side
// at the largest sizes the game's fonts use.
inline constexpr unsigned mostFontGlyphs = 8192;

// Holds the code_points of a font object before it is built.
void mendFontCodePoints(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object);
