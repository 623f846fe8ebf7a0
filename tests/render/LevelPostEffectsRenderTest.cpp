// The Level's post effects on the game's own compositors: which compositors
// run and what their programs receive, for the cases that decide it.
#include "render/ConstantReadback.h"
#include "support/LogCapture.h"
#include "support/RenderScene.h"

#include "app/CompositorBudget.h"
#include "app/CompositorSwitch.h"
#include "core/Game.h"
#include "play/Level.h"
#include "world/GameCamera.h"

#include <OgreCompositionTargetPass.h>
#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorInstance.h>
#include <OgreCompositorChain.h>
#include <OgreCompositorManager.h>
#include <OgreRenderWindow.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Reads the named fragment constant of the material and gives its first value; when the readback
// gives no values it returns -99, which no row expects, so an absent constant fails the comparison
// instead of indexing an empty vector.
float constant(const char* material, const char* name)
{
    const std::vector<float> values = fragmentConstant(findMaterial(material), name);
    return values.empty() ? -99.0f : values[0];
}

// Each row switches on some of the Level's effect flags, then checks which of the three
// compositors applyPostEffects enabled and what b_isColorCorrec holds. A correction that changes
// nothing, and pixels one pixel wide, leave their compositor off; noise turns the colour
// compositor on without the correction flag.
TEST(LevelPostEffects, EachCompositorRunsOnlyWhileItsEffectShows)
{
    if (!RenderScene::available())
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    RenderScene scene;
    Ogre::Viewport* viewport = Game::getSingletonPtr()->renderWindow->getViewport(0);
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    GameCamera camera;
    // colour, pixelate and tv are the expected enabled states of the three compositors;
    // colourCorrection is the expected b_isColorCorrec.
    const struct {
        const char* name;
        std::function<void(Level&)> set;
        bool colour, pixelate, tv;
        float colourCorrection;
    } table[] = {
        {"correction that changes nothing", [](Level& l) { l.IsPostCC = true; }, false, false, false, 0.0f},
        {"contrast", [](Level& l) { l.IsPostCC = true, l.Contrast = 1.2f; }, true, false, false, 1.0f},
        {"inversion alone", [](Level& l) { l.IsPostCC = true, l.Invert_strength = 0.5f; }, true, false, false, 1.0f},
        {"noise", [](Level& l) { l.isPostNoise = true; }, true, false, false, 0.0f},
        {"pixels of one pixel", [](Level& l) { l.IsPostPixel = true, l.pixelSize = 1.0f; }, false, false, false, 0},
        {"pixels of three", [](Level& l) { l.IsPostPixel = true, l.pixelSize = 3.0f; }, false, true, false, 0.0f},
        {"television", [](Level& l) { l.isPostTV = true; }, false, false, true, 0.0f},
        {"away from the play view", [&camera](Level& l) { l.isPostNoise = l.isPostTV = true, l.camera = &camera; },
         false, false, false, 0.0f},
    };
    // Only the last row points the Level at this camera, so only that row runs with a camera in
    // mode 1.
    camera.modeValue = 1;
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // A fresh Level and freshly added compositors for each row, so flags and enabled states
        // from one row cannot carry into the next.
        Level level;
        level.colourCompositor = compositors.addCompositor(viewport, "PostFX");
        level.pixelateCompositor = compositors.addCompositor(viewport, "pixelateFX");
        level.tvCompositor = compositors.addCompositor(viewport, "TVFX");
        // Both are set the same in every row. The expectations below show what reaches the
        // programs: the intensity negated, and the curvature as 0.1 rather than 0.5, whichever
        // effects are on.
        level.chromaticPostIntensity = 0.3f;
        level.TV_Curvature = 0.5f;
        row.set(level);
        level.applyPostEffects();
        EXPECT_EQ(level.colourCompositor->getEnabled(), row.colour);
        EXPECT_EQ(level.pixelateCompositor->getEnabled(), row.pixelate);
        EXPECT_EQ(level.tvCompositor->getEnabled(), row.tv);
        EXPECT_FLOAT_EQ(constant("postProdFX", "b_isColorCorrec"), row.colourCorrection);
        EXPECT_FLOAT_EQ(constant("postProdFX", "chromaticPostIntensity"), -0.3f);
        // Compared with the row's own pixel size, so this checks that the size is passed on
        // whether or not the pixelate compositor runs.
        EXPECT_FLOAT_EQ(constant("modulatePixelate_out", "pixelSize"), level.pixelSize);
        EXPECT_FLOAT_EQ(constant("modulateTV_out", "TV_Curvature"), 0.1f);
        // Draws with the row's chain, so each compositor that was enabled is built and run.
        scene.renderFrame();
        // Removing by name empties the chain before the next row adds its compositors again.
        for (const char* name : {"PostFX", "pixelateFX", "TVFX"})
            compositors.removeCompositor(viewport, name);
    }
}

// Then effects past the budget of the viewport's chain are named and left out.
TEST(LevelPostEffects, TheHudIsDrawnInsideTheTelevisionPictureWhileItShows)
{
    if (!RenderScene::available())
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    RenderScene scene;
    Ogre::Viewport* viewport = Game::getSingletonPtr()->renderWindow->getViewport(0);
    GameCamera camera;
    camera.viewport = viewport;
    Level level;
    level.camera = &camera;
    // addPostEffects runs with the game's postFX switch on, and the switch goes off right after so
    // it does not stay on for later tests.
    Game::getSingletonPtr()->postFX = true;
    level.addPostEffects();
    Game::getSingletonPtr()->postFX = false;
    ASSERT_NE(level.tvCompositor, nullptr);
    // Just added, with no effect flags set on the Level, neither of these runs.
    EXPECT_FALSE(level.colourCompositor->getEnabled() || level.pixelateCompositor->getEnabled());
    level.isPostTV = true;
    level.applyPostEffects();
    scene.renderFrame();
    // While the television effect shows, the viewport's overlays are off; a resize keeps them off,
    // and turning the effect off brings them back.
    EXPECT_FALSE(viewport->getOverlaysEnabled());
    level.resizePostEffects();
    EXPECT_FALSE(viewport->getOverlaysEnabled());
    level.isPostTV = false;
    level.applyPostEffects();
    EXPECT_TRUE(viewport->getOverlaysEnabled());
    level.removePostEffects();
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    // Passes whether removePostEffects dropped the whole chain or left it empty.
    EXPECT_TRUE(!compositors.hasCompositorChain(viewport)
                || compositors.getCompositorChain(viewport)->getCompositorInstances().empty());
    // Two 8192 x 8192 four-byte textures take 8192 * 8192 * 4 = 268,435,456 bytes each, 512 MB
    // together. Added first and within the budget, they leave no room for the Level's compositors,
    // and the logged figure starts with 51.
    const Ogre::CompositorPtr big = compositors.create("Test/Budget", Ogre::RGN_DEFAULT);
    Ogre::CompositionTechnique* technique = big->createTechnique();
    for (const char* name : {"a", "b"}) { // 256 MB each
        Ogre::CompositionTechnique::TextureDefinition* texture = technique->createTextureDefinition(name);
        texture->width = texture->height = 8192, texture->formatList = {Ogre::PF_A8R8G8B8};
    }
    ASSERT_TRUE(addCompositorWithinBudget(*viewport, "Test/Budget"));
    LogCapture log;
    Game::getSingletonPtr()->postFX = true;
    level.addPostEffects();
    Game::getSingletonPtr()->postFX = false;
    // A compositor left out for the budget is never assigned, so all three stay null.
    EXPECT_FALSE(level.colourCompositor || level.pixelateCompositor || level.tvCompositor);
    EXPECT_TRUE(log.containsPrefix("[ERROR] compositor TVFX left out: with the others of its viewport its textures "
                                   "would take 51"));
    // Drops the instance from the chain and the compositor resource itself.
    compositors.removeCompositor(viewport, "Test/Budget");
    compositors.remove(big);
}

// The engine looks up a picture taken from another compositor only as it is switched on.
TEST(LevelPostEffects, AnEffectTheEngineCannotSetUpIsNamedOnceAndLeftOut)
{
    if (!RenderScene::available())
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    // The texture "borrowed" refers to a compositor that does not exist, and the target pass
    // writes into it, so the chain cannot be built once the compositor is enabled.
    RenderScene scene;
    LogCapture log;
    Ogre::Viewport* viewport = Game::getSingletonPtr()->renderWindow->getViewport(0);
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    const Ogre::CompositorPtr broken = compositors.create("Test/Broken", Ogre::RGN_DEFAULT);
    broken->createTechnique()->createTextureDefinition("borrowed")->refCompName = "Test/Nowhere";
    broken->getTechnique(0)->createTargetPass()->setOutputName("borrowed");
    Level level;
    level.tvCompositor = compositors.addCompositor(viewport, "Test/Broken");
    level.isPostTV = true;
    // applyPostEffects runs twice, yet the count below expects one error line; rfind with position
    // 0 matches only lines that begin with the prefix.
    for (int time = 0; time < 2; ++time) // named once, not at each switch
        level.applyPostEffects();
    scene.renderFrame();
    // A compositor the engine could not set up is dropped from the Level and nulled.
    EXPECT_EQ(level.tvCompositor, nullptr);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](auto& line) { return line.rfind("[ERROR] compositor Test/Broken left out: ", 0) == 0; }),
              1);
    // One that takes its picture from another is switched off with it.
    Ogre::CompositionTechnique::TextureDefinition* shared = broken->getTechnique(0)->getTextureDefinition("borrowed");
    // Makes "borrowed" a 64 x 64 texture of Test/Broken's own, shared across the chain, so that
    // Test/Borrower can take it by compositor and texture name.
    shared->refCompName.clear(), shared->scope = Ogre::CompositionTechnique::TS_CHAIN;
    shared->width = shared->height = 64, shared->formatList = {Ogre::PF_A8R8G8B8};
    const Ogre::CompositorPtr borrower = compositors.create("Test/Borrower", Ogre::RGN_DEFAULT);
    borrower->createTechnique()->createTextureDefinition("borrowed")->refCompName = "Test/Broken";
    borrower->getTechnique(0)->getTextureDefinition("borrowed")->refTexName = "borrowed";
    borrower->getTechnique(0)->createTargetPass()->setOutputName("borrowed");
    level.tvCompositor = compositors.addCompositor(viewport, "Test/Broken");
    level.colourCompositor = compositors.addCompositor(viewport, "Test/Borrower");
    level.tvCompositor->setEnabled(true), level.colourCompositor->setEnabled(true);
    // Switching off the compositor the borrower takes its picture from must switch the borrower
    // off too, and the log names it.
    switchCompositor(level.tvCompositor, false);
    scene.renderFrame(); // where the chain that could not be built threw
    EXPECT_TRUE(log.containsPrefix("[ERROR] compositor Test/Borrower switched off: "));
    // Removing the whole chain clears both test compositors from the viewport.
    compositors.removeCompositorChain(viewport);
}

} // namespace
