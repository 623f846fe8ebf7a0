// The engine's layout of a TrueType font's glyphs, replayed before it runs.
// As a font loads, Ogre 1.12 sizes one picture from the largest glyph cell
// and the number of glyphs, then writes every glyph at its place without
// looking where that is: for some fonts (a single glyph, very small or very
// large sizes) a place lies outside the picture and the engine stops on an
// assertion or writes past its memory. The same FreeType calls, with the
// same sizes and the same arithmetic, say so first, and the font is left out.
#pragma once

#include <string>

namespace Ogre {
class Font;
}

// Why the engine's layout of the font's glyphs would write outside its
// picture or need a picture larger than a font may take; empty
// when it would not, or when the engine will refuse the font itself (a
// source that does not open or is no face), which its own load names.
std::string fontGlyphLayoutFault(const Ogre::Font& font);
