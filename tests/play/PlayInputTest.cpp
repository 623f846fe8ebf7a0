// Input in play: where a pointer on a window edge is sent, which keys and
// buttons pause the game in which modes, the pause menu they open and close,
// and the pause when the game controller goes away.
#include "app/AudioService.h"
#include "app/AudioState.h"
#include "app/AudioTestGame.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "frontend/PauseMenu.h"
#include "play/Level.h"
#include "play/playState.h"
#include "play/playStateInputRules.h"
#include "support/OgreTestRoot.h"

#include <OgreControllerManager.h>
#include <OgreDefaultHardwareBufferManager.h>

#include <SDL.h>
#include <gtest/gtest.h>


namespace {

// Positions on the first or last pixel are moved to the other side, one pixel in from that side's
// edge. Any other position gives -1, meaning no move. Example: 0 of 1280 gives 1280 - 2 = 1278,
// and 1279 gives 1.
TEST(PlayInput, APointerOnAnEdgeGoesToTheOtherSideButNotOntoAnEdge)
{
    struct Case {
        int position;
        int extent;
        int expected;
    };
    const Case cases[] = {
        {0, 1280, 1278}, {1279, 1280, 1}, {1280, 1280, 1}, {-3, 720, 718},
        {1, 1280, -1},   {640, 1280, -1}, {1278, 1280, -1}, {0, 2, -1},
    };
    // With an extent of 2 both pixels are edges, so the only landing spot (0) would be an edge too
    // and the result is -1.
    for (const Case& c : cases)
        EXPECT_EQ(wrappedPointerCoordinate(c.position, c.extent), c.expected) << c.position << " of " << c.extent;
}

// The P key and controller buttons 4 and 5 each flip the pause, but only while playing in a level
// that does not disable pausing; other keys never touch it.
TEST(PlayInput, PauseTogglesOnlyInPlayAndWhereTheLevelAllowsIt)
{
    Game& game = *Game::getSingletonPtr();
    Level level;
    game.level = &level;
    playState state;
    const OIS::KeyEvent pauseKey(nullptr, OIS::KC_P, 0);
    const OIS::KeyEvent otherKey(nullptr, OIS::KC_O, 0);
    struct Case {
        int mode;
        bool isPauseDisabled;
        bool expectToggle;
    };
    const Case cases[] = {
        {gameModePlaying, false, true},
        {gameModePlayerDying, false, false},
        {gameModeContinueOffer, false, false},
        {gameModePlaying, true, false},
    };
    for (const Case& c : cases) {
        game.gameMode = c.mode;
        level.isPauseDisabled = c.isPauseDisabled;
        // Each case starts from both pause states, so a toggle must flip either way and a refusal
        // must leave either one.
        for (bool wasPaused : {false, true}) {
            const bool toggled = c.expectToggle ? !wasPaused : wasPaused;
            // The pause flag is reset before each input, so each input is judged on its own and
            // not on the one before it.
            game.isPaused = wasPaused;
            state.keyPressed(pauseKey);
            EXPECT_EQ(game.isPaused, toggled) << "key P in mode " << c.mode;
            game.isPaused = wasPaused;
            state.controllerButtonDown(4);
            EXPECT_EQ(game.isPaused, toggled) << "back button in mode " << c.mode;
            game.isPaused = wasPaused;
            state.controllerButtonDown(5);
            EXPECT_EQ(game.isPaused, toggled) << "guide button in mode " << c.mode;
            game.isPaused = wasPaused;
            state.keyPressed(otherKey);
            EXPECT_EQ(game.isPaused, wasPaused);
        }
    }
    // The Game is a singleton shared with later tests, and `level` dies at the end of this scope.
    game.level = nullptr;
}

// Escape (E), the start button (S), closing the window (C), the pause key
// (P) and the back button (B) in a level in play with its pause menu.
TEST(PlayInput, TheMenuOpensAndClosesOnlyInPlayWhereTheLevelAllowsPausing)
{
    Game& game = *Game::getSingletonPtr();
    Level level;
    game.level = &level;
    sharedTestOverlaySystem();
    // Ogre allows only one buffer manager per process, so one is made only when no earlier test
    // has made it, and it is left in place.
    if (!Ogre::HardwareBufferManager::getSingletonPtr())
        new Ogre::DefaultHardwareBufferManager;
    playState state;
    PauseMenu menu;
    menu.create(&state);
    state.pauseMenu = &menu;
    struct Case {
        const char* events;
        int mode;
        bool isPauseDisabled;
        bool isShowExitToDesktop;
        bool isOpen;
        int modeAfter;
    };
    // Escape opens the menu and a second Escape or the start button closes it. A first window
    // close opens the menu, and a second one quits whatever isShowExitToDesktop says. Nothing
    // opens while dying or where the level disables pausing.
    const Case cases[] = {
        {"E", gameModePlaying, false, true, true, gameModePlaying},
        {"EE", gameModePlaying, false, true, false, gameModePlaying},
        {"SS", gameModePlaying, false, true, false, gameModePlaying},
        {"ES", gameModePlaying, false, true, false, gameModePlaying},
        {"CE", gameModePlaying, false, true, false, gameModePlaying},
        // The third entry offered leaves the game; without it the game is
        // left all the same.
        {"CC", gameModePlaying, false, true, false, gameModeQuit},
        {"CC", gameModePlaying, false, false, false, gameModeQuit},
        // The pause key and the back button leave an open menu alone.
        {"SPB", gameModePlaying, false, true, true, gameModePlaying},
        {"ESC", gameModePlayerDying, false, true, false, gameModePlayerDying},
        {"ES", gameModePlaying, true, true, false, gameModePlaying},
    };
    for (const Case& c : cases) {
        game.gameMode = c.mode;
        game.isPaused = menu.isOpen = false;
        level.isPauseDisabled = c.isPauseDisabled;
        game.isShowExitToDesktop = c.isShowExitToDesktop;
        // Escape is sent as a release and P as a press, because those are the events the state
        // reacts to for each key.
        for (const char* event = c.events; *event; ++event) {
            if (*event == 'E' || *event == 'P') {
                const OIS::KeyEvent key(nullptr, *event == 'E' ? OIS::KC_ESCAPE : OIS::KC_P, 0);
                *event == 'E' ? state.keyReleased(key) : state.keyPressed(key);
            } else if (*event == 'C') {
                state.windowClosed(true);
            } else {
                // Button 6 is the start button and 4 is the back button.
                state.controllerButtonDown(*event == 'S' ? 6 : 4);
            }
        }
        EXPECT_EQ(menu.isOpen, c.isOpen) << c.events;
        // The pause always follows the menu, open or shut.
        EXPECT_EQ(game.isPaused, c.isOpen) << c.events;
        EXPECT_EQ(game.gameMode, c.modeAfter) << c.events;
    }
    // The singleton's level, mode, pause and exit option go back to their defaults for the tests
    // that run after this one.
    menu.destroy();
    game.level = nullptr;
    game.gameMode = gameModeBeforePlay;
    game.isPaused = false;
    game.isShowExitToDesktop = true;
}

// The pause happens only on the change from a controller to none. A later watch with the
// controller still gone leaves an unpaused game alone.
TEST(PlayInput, PlayPausesOnceWhenTheControllerGoesAway)
{
    Game& game = *Game::getSingletonPtr();
    game.isPaused = false;
    playState state;
    state.game = &game;
    int controller = 0;
    // Any non-null pointer counts as a connected controller for watchController.
    game.gameController = reinterpret_cast<SDL_GameController*>(&controller);
    state.watchController();
    EXPECT_FALSE(game.isPaused);
    game.gameController = nullptr;
    state.watchController();
    EXPECT_TRUE(game.isPaused);
    game.isPaused = false;
    state.watchController();
    EXPECT_FALSE(game.isPaused);
}

// Enter and exit do nothing, so the GameManager can switch to this state with no render window or
// scene.
class WindowOnlyPlayState : public playState { void enter(Ogre::RenderWindow*) override {} void exit() override {} };

// Some window managers give the focus back before they show the window again.
TEST(PlayInput, SoundAndTimeComeBackWhicheverOfFocusAndRestoreComesLast)
{
    soundtest::useSilentSoundOutput();
    AudioTestGame testGame;
    initSound();
    // The events subsystem must be running for SDL_PushEvent and the manager's pump to carry
    // window events.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    WindowOnlyPlayState state;
    GameManager manager;
    manager.game = Game::getSingletonPtr();
    manager.changeState(&state);
    manager.game->gameMode = gameModePlaying;
    playMusicNow("theme", 1.0f);
    // All the events are queued first and then pumped once, so the manager sees them in one batch
    // and in the given order.
    const auto send = [&manager](std::initializer_list<Uint8> events) {
        SDL_Event event{SDL_WINDOWEVENT};
        for (const Uint8 which : events)
            event.window.event = which, SDL_PushEvent(&event);
        manager.pumpSdlEvents();
    };
    const Ogre::ControllerManager& clock = Ogre::ControllerManager::getSingleton();
    // The first round ends on the restore and the second on the focus, so both orders are covered.
    for (const Uint8 last : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        send({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED});
        // Losing focus and minimising pause the effects group and the music channel and stop
        // Ogre's clock.
        ASSERT_TRUE(audio().effectsGroup->getPaused() && audio().musicChannel.getPaused() && clock.getTimeFactor() == 0.0f);
        const Uint8 first = last == SDL_WINDOWEVENT_RESTORED ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED;
        send({first, last});
        EXPECT_FALSE(audio().effectsGroup->getPaused() || audio().musicChannel.getPaused()) << int(last);
        EXPECT_EQ(clock.getTimeFactor(), 1.0f) << int(last);
    }
    // Sound and the SDL events subsystem are shut down so the next test starts them afresh.
    shutdownSound();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
