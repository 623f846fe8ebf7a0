// Replays the engine's glyph layout of a TrueType font with FreeType.
#include "app/FontGlyphLayout.h"

#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreFont.h>
#include <OgreResourceGroupManager.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The gap the engine leaves after each glyph and below each row of glyphs.
constexpr std::uint32_t glyphSpacer = 1;
// The longest side of a font's glyph picture: 8192 glyphs of the game's
// largest text fit in it, and it takes 128 MB, in memory and again on the
// renderer, while the font is loaded.
constexpr std::uint32_t longestGlyphPictureSide = 8192;
// The largest em FreeType is asked to render a glyph at: a glyph twice its
// size still fits a glyph picture, and renders in a few milliseconds.
constexpr unsigned longestGlyphEm = 2048;
// FreeType's resolution when none is given, and its points an inch.
constexpr unsigned pointsPerInch = 72;
// The code points the engine renders for a font that names none.
const Ogre::Font::CodePointRange engineDefaultCodePoints{33, 126};

// A FreeType library with one face read from memory, let go together.
class FreeTypeFace {
public:
    explicit FreeTypeFace(Ogre::MemoryDataStream& file)
    {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Memory_Face(library_, file.getPtr(), static_cast<FT_Long>(file.size()), 0, &face) != 0)
            face = nullptr;
    }
    ~FreeTypeFace()
    {
        if (library_)
            FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face face = nullptr;

private:
    FT_Library library_ = nullptr;
};

// The largest glyph cell over every code point, in the engine's units: the
// height and bearing in 26.6 points, the width in pixels.
struct GlyphCells {
    FT_Pos height = 0;
    int bearing = 0;
    FT_Pos width = 0;
    std::uint64_t count = 0;
};

struct GlyphPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The engine's size in 26.6 points: its float times 64, cut as the
// processor cuts it (a value past 64 bits becomes the lowest one).
FT_F26Dot6 engineCharSize(float size)
{
    const float scaled = size * 64.0f;
    const float limit = std::ldexp(1.0f, 63);
    if (!(scaled >= -limit && scaled < limit))
        return std::numeric_limits<FT_F26Dot6>::min();
    return static_cast<FT_F26Dot6>(scaled);
}

// The power of two at or above a side, wrapping to 0 past 32 bits as the
// engine's does.
std::uint32_t powerOfTwoFrom(std::uint32_t side)
{
    std::uint32_t n = side - 1;
    for (int shift : {16, 8, 4, 2, 1})
        n |= n >> shift;
    return n + 1;
}

// The picture the engine makes for the cells: square at the power of two
// above the root of their area, halved in height when half holds them.
GlyphPicture pictureFor(const GlyphCells& cells)
{
    const std::uint64_t area = static_cast<std::uint64_t>(cells.width + glyphSpacer)
                               * static_cast<std::uint64_t>((cells.height >> 6) + glyphSpacer) * cells.count;
    const auto side = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::sqrt(static_cast<float>(area))));
    const std::uint32_t square = powerOfTwoFrom(side);
    const bool halfHolds = static_cast<std::uint32_t>(square * square) * 0.5 >= static_cast<double>(area);
    return {square, halfHolds ? static_cast<std::uint32_t>(square * 0.5) : square};
}

// The glyphs the ranges hold, as the engine counts them.
std::uint64_t glyphCount(const Ogre::Font::CodePointRangeList& ranges)
{
    std::uint64_t count = 0;
    for (const Ogre::Font::CodePointRange& range : ranges)
        count += range.first <= range.second ? std::uint64_t{range.second} - range.first + 1 : 0;
    return count;
}

bool isTooLarge(const GlyphPicture& picture)
{
    return picture.width == 0 || picture.width > longestGlyphPictureSide;
}

// The engine measures every code point, whether its glyph loaded or not
// (the slot then holds what the last load left in it). The cells only grow:
// once the picture their count needs is too large, the rest are not
// rendered (at a large size, rendering them all takes minutes).
GlyphCells measureCells(FT_Face face, const Ogre::Font::CodePointRangeList& ranges, int bearing)
{
    GlyphCells cells;
    cells.bearing = bearing;
    cells.count = glyphCount(ranges);
    for (const Ogre::Font::CodePointRange& range : ranges) {
        for (std::uint64_t point = range.first; point <= range.second; ++point) {
            FT_Load_Char(face, static_cast<FT_ULong>(point), FT_LOAD_RENDER);
            const FT_GlyphSlot glyph = face->glyph;
            const auto doubleRows = static_cast<std::uint32_t>(2u * (glyph->bitmap.rows << 6));
            cells.height = std::max<FT_Pos>(FT_Pos{doubleRows} - glyph->metrics.horiBearingY, cells.height);
            cells.bearing = std::max(static_cast<int>(glyph->metrics.horiBearingY), cells.bearing);
            cells.width = std::max<FT_Pos>((glyph->advance.x >> 6) + (glyph->metrics.horiBearingX >> 6), cells.width);
            if (isTooLarge(pictureFor(cells)))
                return cells;
        }
    }
    return cells;
}

std::string sideText(const GlyphPicture& picture)
{
    return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

// Where each glyph goes, row by row as the engine writes it: the first
// pixel of each of its rows must lie in the picture (the engine asserts
// so), its pixels must end before the picture does, and they must be read
// from within the glyph FreeType rendered.
std::string placeGlyphs(FT_Face face, const Ogre::Font::CodePointRangeList& ranges, const GlyphCells& cells,
                        const GlyphPicture& picture)
{
    std::uint64_t left = 0;
    std::uint64_t top = 0;
    const std::uint64_t pictureEnd = std::uint64_t{picture.width} * picture.height;
    for (const Ogre::Font::CodePointRange& range : ranges) {
        for (std::uint64_t point = range.first; point <= range.second; ++point) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(point), FT_LOAD_RENDER) != 0 || !face->glyph->bitmap.buffer)
                continue;
            const FT_GlyphSlot glyph = face->glyph;
            const auto advance = static_cast<std::uint32_t>(glyph->advance.x >> 6);
            if (std::uint64_t{picture.width - 1} < left + advance) {
                top += static_cast<std::uint64_t>((cells.height >> 6) + glyphSpacer);
                left = 0;
            }
            const FT_Pos rowOffset = FT_Pos{cells.bearing >> 6} - (glyph->metrics.horiBearingY >> 6);
            const FT_Pos bearingX = glyph->metrics.horiBearingX >> 6;
            const auto offset = static_cast<std::uint32_t>(std::max(0, static_cast<int>(bearingX)));
            const auto start = static_cast<std::uint32_t>(offset - bearingX);
            const std::uint32_t width = std::min(glyph->bitmap.width - start, advance - offset);
            const auto x = static_cast<std::uint32_t>(left + offset);
            const std::string glyphName = "code point " + std::to_string(point);
            if (glyph->bitmap.rows > 0 && width > 0 && std::uint64_t{start} + width > std::uint64_t(glyph->bitmap.pitch))
                return glyphName + " would be read past its rendered glyph";
            for (std::uint32_t row = 0; row < glyph->bitmap.rows; ++row) {
                const auto y = static_cast<std::uint32_t>(row + top + static_cast<std::uint64_t>(rowOffset));
                if (x >= picture.width || y >= picture.height)
                    return glyphName + " would be placed at " + std::to_string(x) + "," + std::to_string(y)
                           + ", outside the " + sideText(picture) + " glyph picture";
                if (std::uint64_t{y} * picture.width + x + width > pictureEnd)
                    return glyphName + " would be written past the end of the " + sideText(picture) + " glyph picture";
            }
            left += advance + glyphSpacer;
        }
    }
    return "";
}

std::string layoutFault(FT_Face face, const Ogre::Font& font)
{
    Ogre::Font::CodePointRangeList ranges = font.getCodePointRangeList();
    if (ranges.empty())
        ranges.push_back(engineDefaultCodePoints);
    const FT_UInt resolution = font.getTrueTypeResolution();
    const FT_F26Dot6 size = engineCharSize(font.getTrueTypeSize());
    if (FT_Set_Char_Size(face, size, 0, resolution, resolution) != 0)
        return "";
    // FreeType renders glyphs of this em, unbounded: sized first.
    const double em = std::abs(double(size)) / 64 * (resolution ? resolution : pointsPerInch) / pointsPerInch;
    if (em > longestGlyphEm)
        return "its glyphs would be " + std::to_string(std::llround(std::min(em, 1e18))) + " pixels an em, over "
               + std::to_string(longestGlyphEm);
    const GlyphCells cells = measureCells(face, ranges, font.getTrueTypeMaxBearingY());
    const GlyphPicture picture = pictureFor(cells);
    if (isTooLarge(picture))
        return "its " + std::to_string(cells.count) + " glyphs need a glyph picture over "
               + std::to_string(longestGlyphPictureSide) + " pixels a side";
    return placeGlyphs(face, ranges, cells, picture);
}

} // namespace

std::string fontGlyphLayoutFault(const Ogre::Font& font)
{
    if (font.getType() != Ogre::FT_TRUETYPE)
        return "";
    Ogre::DataStreamPtr source;
    try {
        source = Ogre::ResourceGroupManager::getSingleton().openResource(font.getSource(), font.getGroup());
    } catch (const Ogre::Exception&) {
        return "";
    }
    Ogre::MemoryDataStream file(source);
    FreeTypeFace freeType(file);
    return freeType.face ? layoutFault(freeType.face, font) : "";
}
