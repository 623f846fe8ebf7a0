// Fonts whose glyphs the engine would lay outside the picture it renders
// them to are left out, named, before they load; the others load.
#include "support/LogCapture.h"
#include "support/RenderScene.h"

#include "app/ResourceLookup.h"

#include <OgreFont.h>
#include <OgreFontManager.h>
#include <OgreResourceGroupManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(FontGlyphLayout, FontsTheEngineWouldLayOutsideTheirPictureAreLeftOutAndTheRestLoad)
{
    if (!RenderScene::available())
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    const RenderScene scene;
    const struct {
        Ogre::Font::CodePoint first, last;
        float size;
        unsigned resolution;
        std::string fault;
    } rows[] = {
        {33, 126, 32, 96, ""},
        {65, 65, 16, 96, ""},
        // Taller than the picture made for it: the engine asserts.
        {64, 64, 16, 96, "code point 64 would be placed at 1,16, outside the 32 x 16 glyph picture"},
        // The engine writes past its picture's memory, unchecked.
        {168, 168, 16, 96, "code point 168 would be written past the end of the 4 x 4 glyph picture"},
        {33, 126, 200, 300, "its 94 glyphs need a glyph picture over 8192 pixels a side"},
        {65, 65, 16, 9617, "its glyphs would be 2137 pixels an em, over 2048"},
    };
    const std::string& group = Ogre::ResourceGroupManager::getSingleton().findGroupContainingResource("Verdana.ttf");
    for (const auto& row : rows) {
        const std::string name = "ZnLayout" + std::to_string(row.first) + "at" + std::to_string(row.size);
        SCOPED_TRACE(name);
        auto font = Ogre::static_pointer_cast<Ogre::Font>(Ogre::FontManager::getSingleton().create(name, group));
        font->setType(Ogre::FT_TRUETYPE);
        font->setSource("Verdana.ttf");
        font->setTrueTypeSize(row.size);
        font->setTrueTypeResolution(row.resolution);
        font->addCodePointRange({row.first, row.last});

        LogCapture log;
        EXPECT_EQ(fontLoads(name), row.fault.empty());
        EXPECT_EQ(font->isLoaded(), row.fault.empty());
        EXPECT_EQ(fontExists(name), row.fault.empty());
        const std::string line = "[ERROR] can't load font " + name + " from Verdana.ttf: " + row.fault;
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), line), row.fault.empty() ? 0 : 1);
        // The font's material goes with the scene: the font goes first.
        Ogre::FontManager::getSingleton().remove(font);
    }
}
