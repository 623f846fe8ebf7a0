// The pause menu on real overlays without fonts: the entries the settings
// offer and their lines, what each entry does when chosen, and the moves,
// fades and confirmation of its frames.
#include "frontend/PauseMenu.h"

#include "core/Game.h"
#include "core/GameMode.h"
#include "platform/SdlEvents.h"
#include "platform/SdlKeyboard.h"
#include "play/Level.h"
#include "play/playState.h"
#include "support/OgreTestRoot.h"

#include <Overlay/OgreOverlay.h>
#include <OgreDefaultHardwareBufferManager.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh fixture, but Game is a singleton that outlives it, so the constructor
// sets and the destructor restores every Game field the tests touch.
class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest()
    {
        sharedTestOverlaySystem();
        // The buffer manager is a process-wide Ogre singleton, so it is made only when no earlier
        // test has made one.
        if (!Ogre::HardwareBufferManager::getSingletonPtr())
            new Ogre::DefaultHardwareBufferManager;
        keyboard._initialize();
        // The menu reads keys through game.keyboard, so the keyboard is initialised and attached
        // before create() runs.
        game.keyboard = &keyboard;
        game.globalHUDFontSizeFactor = 1.0f;
        menu.create(&state);
    }
    ~PauseMenuTest() override
    {
        // The menu is destroyed before the keyboard is detached, and the Game fields are put back
        // to their defaults so the next test starts closed and unpaused.
        menu.destroy();
        game.keyboard = nullptr;
        game.gameMode = gameModeBeforePlay;
        game.isPaused = false;
        game.isShowExitToDesktop = true;
    }

    // Opens the menu as play does: playing mode, paused and marked open, then refresh(true) shows
    // and lays it out.
    void open(bool isShowExitToDesktop = true)
    {
        game.gameMode = gameModePlaying;
        game.isPaused = menu.isOpen = true;
        game.isShowExitToDesktop = isShowExitToDesktop;
        menu.refresh(true);
    }

    std::vector<std::string> offered() const
    {
        std::vector<std::string> names;
        for (const menuButton* entry : menu.entries)
            names.push_back(entry->text);
        return names;
    }

    // Frames of 0.04 s, which fall clear of the locks' ends.
    void frames(int count, SDL_Scancode held)
    {
        // The press is captured before the updates so every frame sees the key held. The release
        // is captured after them, so the next call starts with the key up.
        keyboard.queueKey(sdlEvents::keyDown(held).key);
        keyboard.capture();
        for (int i = 0; i < count; ++i)
            menu.update(0.04);
        keyboard.queueKey(sdlEvents::keyUp(held).key);
        keyboard.capture();
    }

    Game& game = *Game::getSingletonPtr();
    platform::SdlKeyboard keyboard;
    playState state;
    PauseMenu menu;
};

TEST_F(PauseMenuTest, EntriesFollowTheSettingsAndRestartingIsNeverOffered)
{
    using Names = std::vector<std::string>;
    struct Case {
        bool isShowExitToDesktop;
        Names names;
        // Spacing of the lines in points of the font size.
        float lineStep;
    };
    const Case cases[] = {
        {true, {"CONTINUE", "BACK TO MENU", "EXIT"}, 0.12f},
        {false, {"CONTINUE", "BACK TO MENU"}, 0.12f},
    };
    for (const Case& c : cases) {
        // Set to true so the test can check that opening the menu turns it off.
        game.isShowRestartLevel = true;
        open(c.isShowExitToDesktop);
        EXPECT_EQ(offered(), c.names);
        EXPECT_FALSE(game.isShowRestartLevel);
        // The cases expect the shown count minus one, e.g. three names give 2.
        EXPECT_EQ(menu.visibleCount, c.names.size() - 1);
        EXPECT_TRUE(menu.background.overlay->isVisible());
        // With the font size factor of 1.0 set in the constructor, the cases expect the spacing
        // itself, 0.12.
        EXPECT_NEAR(menu.backEntry->position.y - menu.continueEntry->position.y, c.lineStep, 1e-5f);
        EXPECT_EQ(menu.continueEntry->isSelected, 1u);
        EXPECT_FALSE(menu.restartEntry->labelText->overlay->isVisible());
        EXPECT_EQ(menu.exitEntry->labelText->overlay->isVisible(), c.isShowExitToDesktop);
    }
    menu.refresh(false);
    EXPECT_FALSE(menu.background.overlay->isVisible());
    EXPECT_FALSE(menu.continueEntry->labelText->overlay->isVisible());
}

TEST_F(PauseMenuTest, EachEntryDoesWhatItsNameSays)
{
    struct Case {
        std::uint32_t selected;
        int mode;
        bool isPaused;
        std::uint32_t state;
    };
    const Case cases[] = {
        {0, gameModePlaying, false, PauseMenu::stateFadingIn},
        {1, gameModeBackToStartMenu, true, PauseMenu::stateLeft},
        {2, gameModeQuit, true, PauseMenu::stateFadingIn},
        // Past the entries nothing is carried out.
        {7, gameModePlaying, true, PauseMenu::stateFadingIn},
    };
    for (const Case& c : cases) {
        // validate() moves the menu out of the open state, so each case starts it open again.
        menu.state = PauseMenu::stateOpen;
        open();
        // Index 7 is past all three entries, so the case expects no action: still paused and still
        // playing.
        menu.selected = c.selected;
        menu.validate();
        EXPECT_EQ(game.gameMode, c.mode) << c.selected;
        EXPECT_EQ(game.isPaused, c.isPaused) << c.selected;
        EXPECT_EQ(menu.state, c.state) << c.selected;
        EXPECT_FALSE(menu.isOpen);
    }
    EXPECT_EQ(menu.backEntry->labelText->overlay->getZOrder(), 648) << "above the fading panel";
}

TEST_F(PauseMenuTest, HoldingAKeyMovesOneEntryEveryLockAndReturnConfirmsOnce)
{
    open();
    // 0.1 s lock after showing, 0.3 s after each move; none past the last.
    const std::pair<int, std::uint32_t> cases[] = {{2, 0}, {3, 1}, {10, 1}, {11, 2}, {30, 2}};
    for (const auto& [count, selected] : cases) {
        // refresh(true) resets the selection and the lock before each case.
        menu.refresh(true);
        frames(count, SDL_SCANCODE_DOWN);
        EXPECT_EQ(menu.selected, selected) << count << " frames";
        EXPECT_EQ(menu.entries[selected]->isSelected, 1u);
        EXPECT_FLOAT_EQ(menu.entries[selected]->scaleTo, 1.12f);
    }
    EXPECT_EQ(menu.state, PauseMenu::stateOpen);
    menu.refresh(true);
    frames(3, SDL_SCANCODE_DOWN);
    // A frame on another key lets go of down, so the following up press is not held back by the
    // 0.3 s lock.
    frames(1, SDL_SCANCODE_LSHIFT);
    frames(1, SDL_SCANCODE_UP);
    EXPECT_EQ(menu.selected, 0u) << "letting go makes the next press act at once";

    frames(1, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(game.isPaused);
    // The menu is already fading out after CONTINUE, so choosing BACK TO MENU now must change
    // nothing.
    menu.selected = 1;
    frames(7, SDL_SCANCODE_RETURN);
    EXPECT_EQ(game.gameMode, gameModePlaying) << "nothing more is carried out while fading out";
    EXPECT_TRUE(menu.isShown) << "fading out";
    EXPECT_TRUE(menu.update(0.04)) << "closed once the fade is over";
    EXPECT_FALSE(menu.isShown);
    EXPECT_FALSE(menu.background.overlay->isVisible());
}

// Fire, or Return, held in play as Escape opens the menu chooses nothing.
// A direction moves nothing; pressed again, it moves.
TEST_F(PauseMenuTest, AButtonHeldAsTheMenuOpensActsOnlyWhenPressedAgain)
{
    // The level is wired to the play state and this menu so that Escape released in play opens it.
    Level level;
    level.state = &state;
    state.pauseMenu = &menu;
    game.level = &level;
    game.gameMode = gameModePlaying;
    // Makes Z the first fire key, so the Z case covers a held fire button.
    game.shootButton[0] = OIS::KC_Z;
    // The key held, and the entry selected after the press that follows letting go (the menu then left open).
    for (const auto& [held, selected] : std::vector<std::pair<SDL_Scancode, std::uint32_t>>{
             {SDL_SCANCODE_Z, 0}, {SDL_SCANCODE_RETURN, 0}, {SDL_SCANCODE_DOWN, 1}}) {
        keyboard.queueKey(sdlEvents::keyDown(held).key);
        keyboard.capture();
        game.pollGamepads(); // play's own look at the controls
        state.keyReleased(OIS::KeyEvent(&keyboard, OIS::KC_ESCAPE, 0));
        frames(5, held);
        EXPECT_TRUE(menu.isOpen) << held;
        EXPECT_EQ(menu.selected, 0u) << held;
        frames(1, SDL_SCANCODE_LSHIFT);
        // The second press acts: Z or Return choose CONTINUE, which closes and unpauses (selected
        // 0), while down moves to entry 1 and leaves the menu open.
        frames(1, held);
        EXPECT_TRUE(menu.isOpen == (selected != 0) && game.isPaused == (selected != 0)) << held;
        EXPECT_EQ(menu.selected, selected) << held;
    }
    // Restores the singleton's fire key and level for later tests.
    game.shootButton[0] = 0;
    game.level = nullptr;
}

} // namespace
