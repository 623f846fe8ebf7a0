// The screen fade and the background fade: their states and timing, their
// overlays, and what happens when the game lacks what they draw with.
#include "PlayFlowSupport.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using playflowtest::FadeResources;
using playflowtest::PlayFlowFixture;

// Fixture for the screen fade and the background fade, run against the game object that
// PlayFlowFixture provides.
class ScreenFades : public PlayFlowFixture {
protected:
    // Looks the named overlay up through FadeResources at each call, so every check reads the
    // overlay's visibility at that moment.
    static bool shown(const char* overlay) { return FadeResources::overlay(overlay)->isVisible(); }
};

// A 0.06 s fade out needs two 0.03 s updates: after the first it is still in state 2, and after
// the second it is in state 3 with nothing remaining.
TEST_F(ScreenFades, AFadeOutGoesBlackAndStaysSo)
{
    game.startFadeOut(0.06f);
    EXPECT_EQ(game.fadeState, 2);
    EXPECT_EQ(game.fadeOverlay, FadeResources::overlay("FadeInOut"));
    EXPECT_TRUE(shown("FadeInOut"));
    game.updateFade(0.03);
    EXPECT_EQ(game.fadeState, 2);
    game.updateFade(0.03);
    EXPECT_EQ(game.fadeState, 3);
    EXPECT_EQ(game.fadeRemaining, 0.0);
    EXPECT_TRUE(shown("FadeInOut"));
    game.updateFade(0.03); // held black until a fade in
    EXPECT_EQ(game.fadeState, 3);
}

// A 0.03 s fade in finishes in one 0.03 s update, going from state 1 to state 0 and hiding the
// overlay that its start showed.
TEST_F(ScreenFades, AFadeInEndsHidden)
{
    game.startFadeIn(0.03f);
    EXPECT_EQ(game.fadeState, 1);
    EXPECT_TRUE(shown("FadeInOut"));
    game.updateFade(0.03);
    EXPECT_EQ(game.fadeState, 0);
    EXPECT_FALSE(shown("FadeInOut"));
}

// A 0.1 s frame moves a 1 s fade by only 0.034 s, so 0.966 remains rather than 0.9.
TEST_F(ScreenFades, ALongFrameMovesTheScreenFadeByAtMostOneStep)
{
    game.startFadeOut(1.0f);
    game.updateFade(0.1);
    EXPECT_NEAR(game.fadeRemaining, 1.0 - 0.034, 1e-12);
}

// Zero and negative durations both become 1 s; for the fade out this also sets the remaining time
// to 1.
TEST_F(ScreenFades, AFadeOfNoDurationTakesOneSecond)
{
    game.startFadeOut(0.0f);
    EXPECT_EQ(game.fadeDuration, 1.0);
    EXPECT_EQ(game.fadeRemaining, 1.0);
    game.startFadeIn(-2.0f);
    EXPECT_EQ(game.fadeDuration, 1.0);
}

// A 0.1 s darkening ends after two 0.06 s updates with the state back at 0, isBackgroundDark set
// and BlackBG left shown; brightening then clears the flag and hides the overlay.
TEST_F(ScreenFades, TheBackgroundDarkensAndBrightensAgain)
{
    game.startBackgroundFadeOut(0.1f);
    EXPECT_EQ(game.backgroundFadeState, 2);
    EXPECT_TRUE(shown("BlackBG"));
    game.updateBackgroundFade(0.06);
    game.updateBackgroundFade(0.06);
    EXPECT_EQ(game.backgroundFadeState, 0);
    EXPECT_TRUE(game.isBackgroundDark);
    EXPECT_TRUE(shown("BlackBG"));

    game.startBackgroundFadeIn(0.05f);
    EXPECT_EQ(game.backgroundFadeState, 1);
    game.updateBackgroundFade(0.06);
    EXPECT_EQ(game.backgroundFadeState, 0);
    EXPECT_FALSE(game.isBackgroundDark);
    EXPECT_FALSE(shown("BlackBG"));
}

// The first darkening finishes in its 0.06 s update, then a 0.3 s brightening is started; calling
// startBackgroundFadeOut during that brightening ends it at once instead of starting a new
// darkening.
TEST_F(ScreenFades, DarkeningWhileTheBackgroundBrightensStopsItWhereItIs)
{
    game.startBackgroundFadeOut(0.05f);
    game.updateBackgroundFade(0.06);
    game.startBackgroundFadeIn(0.3f);
    game.updateBackgroundFade(0.06);
    game.startBackgroundFadeOut(0.05f);
    EXPECT_EQ(game.backgroundFadeState, 0);
    game.updateBackgroundFade(0.06);
    // 0.3 less the single 0.06 s update made while brightening: the update after the stop no
    // longer moves it.
    EXPECT_NEAR(game.fadeRemaining, 0.24, 1e-6);
    EXPECT_TRUE(game.isBackgroundDark);
    EXPECT_TRUE(shown("BlackBG"));
}

// Frames of 0.1 s and 0.07 s leave a 0.5 s background fade untouched, while a 0.069 s frame takes
// it to 0.431.
TEST_F(ScreenFades, ALongFrameLeavesTheBackgroundFadeWhereItWas)
{
    game.startBackgroundFadeOut(0.5f);
    game.updateBackgroundFade(0.1);
    game.updateBackgroundFade(0.07);
    EXPECT_EQ(game.fadeRemaining, 0.5);
    game.updateBackgroundFade(0.069);
    EXPECT_NEAR(game.fadeRemaining, 0.431, 1e-12);
}

// With both fades running, a 0.1 s update moves the remaining time only by the screen fade's
// capped 0.034 step, because the background fade skips a frame that long.
TEST_F(ScreenFades, InTheSameLongFrameOnlyTheScreenFadeMoves)
{
    // Both fades share one clock.
    game.startBackgroundFadeOut(1.0f);
    game.startFadeOut(1.0f);
    game.update(0.1);
    EXPECT_NEAR(game.fadeRemaining, 1.0 - 0.034, 1e-12);
}

// Brightening a background that is not dark, or darkening one that already is, leaves the state at
// 0 and the overlay as it was.
TEST_F(ScreenFades, ABackgroundFadeTowardsItsStateStartsNothing)
{
    game.startBackgroundFadeIn(0.5f);
    EXPECT_EQ(game.backgroundFadeState, 0);
    EXPECT_FALSE(shown("BlackBG"));
    // Set by hand so the darkening case can be tried without running a fade first.
    game.isBackgroundDark = true;
    game.startBackgroundFadeOut(0.5f);
    EXPECT_EQ(game.backgroundFadeState, 0);
}

// A cancel part-way through a darkening sets the state to 0, clears isBackgroundDark and hides
// BlackBG without waiting for another update.
TEST_F(ScreenFades, CancellingClearsTheBackgroundAtOnce)
{
    game.startBackgroundFadeOut(0.5f);
    game.updateBackgroundFade(0.05);
    game.cancelBackgroundFade();
    EXPECT_EQ(game.backgroundFadeState, 0);
    EXPECT_FALSE(game.isBackgroundDark);
    EXPECT_FALSE(shown("BlackBG"));
}

// Runs the play flow with both fade overlays destroyed, and captures the log so that error lines
// can be counted.
class MissingFades : public PlayFlowFixture {
protected:
    void SetUp() override
    {
        PlayFlowFixture::SetUp();
        // Destroyed after the base set-up, so each test starts without either overlay.
        for (const char* name : {"FadeInOut", "BlackBG"})
            Ogre::OverlayManager::getSingleton().destroy(name);
    }
    void TearDown() override
    {
        // Recreated before the base tear-down, so the overlays exist again once these tests are
        // over.
        for (const char* name : {"FadeInOut", "BlackBG"})
            Ogre::OverlayManager::getSingleton().create(name);
        PlayFlowFixture::TearDown();
    }
    // rfind with start position 0 can only match at index 0, so only lines that begin with [ERROR]
    // are counted.
    long errorLines() const
    {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [](const std::string& line) { return line.rfind("[ERROR]", 0) == 0; });
    }

    LogCapture log;
};

// Without the overlay, a fade out jumps straight to state 3 and a fade in to state 0, and three
// starts leave a single error line.
TEST_F(MissingFades, AScreenFadeEndsAtOnceAndIsReportedOnce)
{
    game.startFadeOut(0.5f);
    EXPECT_EQ(game.fadeState, 3);
    game.startFadeIn(0.5f);
    EXPECT_EQ(game.fadeState, 0);
    game.startFadeOut(0.5f);
    EXPECT_TRUE(log.contains("[ERROR] can't find overlay: FadeInOut, named by the screen fades"));
    EXPECT_EQ(errorLines(), 1);
}

// The background fades also finish at once and still set and clear isBackgroundDark; the missing
// BlackBG is reported once across three calls.
TEST_F(MissingFades, ABackgroundFadeEndsAtOnce)
{
    game.startBackgroundFadeOut(0.5f);
    EXPECT_EQ(game.backgroundFadeState, 0);
    EXPECT_TRUE(game.isBackgroundDark);
    game.startBackgroundFadeIn(0.5f);
    EXPECT_FALSE(game.isBackgroundDark);
    game.cancelBackgroundFade();
    EXPECT_TRUE(log.contains("[ERROR] can't find overlay: BlackBG, named by the screen fades"));
    EXPECT_EQ(errorLines(), 1);
}

// The overlay is back but its material has been removed from the PlayFlowFades group: the fade
// still ends at once, the material is reported, and the overlay stays hidden.
TEST_F(MissingFades, AMissingMaterialIsReportedToo)
{
    Ogre::OverlayManager::getSingleton().create("FadeInOut");
    Ogre::MaterialManager::getSingleton().remove("Examples/OverlayMaterial", "PlayFlowFades");
    game.startFadeOut(0.5f);
    EXPECT_EQ(game.fadeState, 3);
    EXPECT_TRUE(log.contains("[ERROR] can't find material: Examples/OverlayMaterial, named by the screen fades"));
    EXPECT_FALSE(FadeResources::overlay("FadeInOut")->isVisible());
    // Destroyed again so that TearDown, which creates FadeInOut, does not find one already there.
    Ogre::OverlayManager::getSingleton().destroy("FadeInOut");
}

} // namespace
