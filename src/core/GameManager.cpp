/*
 * Runs a stack of game states, of which only the top one is ever entered and driven, and turns SDL
 * events and OIS device callbacks into calls on that state and into fields of the Game.
 * pumpSdlEvents hands each event to the input system first and then to handleEvent, which routes
 * window, joystick and controller events. update then captures the devices and steps the state by
 * a capped time step. The manager and the Game share the keyboard, mouse and controller pointers,
 * so every place that creates or destroys them also sets or clears the Game's copies.
 */
#include "core/GameManager.h"

#include "app/Log.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "platform/SdlInputSystem.h"
#include "platform/WindowLoss.h"

#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreTimer.h>

#include <algorithm>

GameManager* GameManager::instance = nullptr;

namespace {

constexpr double defaultStep = 1.0 / 30.0;
constexpr int axisDeadZone = 3200;

std::uint64_t timerMicroseconds()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    return root ? root->getTimer()->getMicroseconds() : 0;
}

} // namespace

double capTimeStep(double elapsed, float playClock)
{
    // A stopped play clock never steps more than 1/30 s. Any step above 0.25 s, as after a stall,
    // falls back to 1/30 s: an elapsed 0.5 s gives 0.0333 s, not 0.25 s.
    double step = playClock == 0.0f ? std::min(elapsed, defaultStep) : elapsed;
    if (step > 0.25)
        step = defaultStep;
    return step;
}

bool clampMouseToWindow(int& x, int& y, int width, int height)
{
    // Checks run in order and stop at the first coordinate out of range, so only that one is
    // clamped. For x = -5, y = -5 only x becomes 0. x = 0 counts as outside, while y needs to be
    // at least 1 to be inside.
    if (x <= 0) {
        x = 0;
        return false;
    }
    if (y < 1) {
        y = 0;
        return false;
    }
    if (x >= width) {
        x = width;
        return false;
    }
    if (y >= height) {
        y = height;
        return false;
    }
    return true;
}

bool isAxisBeyondDeadZone(int value) { return value > axisDeadZone || value < -axisDeadZone; }

GameManager* GameManager::getSingletonPtr() { return instance; }

GameManager& GameManager::getSingleton() { return *instance; }

GameManager::GameManager() { instance = this; }

GameManager::~GameManager()
{
    // Shutdown runs in reverse of setup: the flush stops before the window goes, and each state
    // exits from the top down while the devices and window still exist.
    gpuFlush.stop();
    while (!states.empty()) {
        states.back()->exit();
        states.pop_back();
    }
    destroyInput();
    if (renderWindow) {
        renderWindow->destroy();
        renderWindow = nullptr;
    }
    instance = nullptr;
}

void GameManager::setup()
{
    game->keyboard = keyboard;
    game->mouse = mouse;
    // A GpuFlush below 1 leaves the flush off.
    if (game->GpuFlush >= 1)
        gpuFlush.start(static_cast<std::uint64_t>(game->GpuFlush));
}

void GameManager::stampClock() { lastTime = timerMicroseconds(); }

void GameManager::changeState(GameState* state)
{
    createInput();
    // Only the top state is exited and replaced; states beneath it stay on the stack without being
    // entered again.
    game->resetLevel();
    if (!states.empty()) {
        states.back()->exit();
        states.pop_back();
    }
    states.push_back(state);
    state->enter(renderWindow);
    // The clock is stamped after enter, so lastTime marks when the new state began running.
    stampClock();
}

double GameManager::update(double elapsed)
{
    // Input is captured before the step, so the state acts on this frame's devices.
    captureInput();
    const double step = capTimeStep(elapsed, game->playClock);
    game->frameTime = step;
    if (GameState* state = currentState())
        state->update(step);
    return step;
}

void GameManager::captureInput()
{
    if (keyboard)
        keyboard->capture();
    if (!mouse)
        return;
    // The relative motion is zeroed before capture because mouseMoved sets it only when the mouse
    // moves; without a motion event it stays 0 instead of repeating last frame's value.
    game->mouseRelX = 0;
    game->mouseRelY = 0;
    mouse->capture();
    if (GameState* state = currentState())
        state->mouseWheel(mouse->getMouseState().Z.rel);
}

void GameManager::createInput()
{
    // A keyboard that already exists means the devices are already set up; changeState calls this
    // on every state change.
    if (keyboard)
        return;
    // OIS's own X11 devices cannot share SDL's window, so the devices are ours,
    // fed from SDL's events by the pump.
    inputManager = new platform::SdlInputSystem();
    keyboard = inputManager->createKeyboard();
    try {
        // A mouse that fails to open is logged and left null; play goes on with only the keyboard.
        mouse = inputManager->createMouse();
    } catch (const std::exception&) {
        mouse = nullptr;
        logLine("[ERROR] couldn't init the mouse");
    }
    if (!keyboard)
        logLine("[ERROR] couldn't init the keyboard");
    else
        keyboard->setEventCallback(this);
    if (mouse) {
        mouse->setEventCallback(this);
        // The area is renewed on every motion; until then it is the window's.
        if (renderWindow) {
            mouse->getMouseState().width = static_cast<int>(renderWindow->getWidth());
            mouse->getMouseState().height = static_cast<int>(renderWindow->getHeight());
        }
    }
    game->keyboard = keyboard;
    game->mouse = mouse;
    openGameController();
}

void GameManager::destroyInput()
{
    if (inputManager) {
        // The Game's copies are cleared too, so it keeps no pointers to destroyed devices.
        inputManager->destroyInputObject(keyboard);
        inputManager->destroyInputObject(mouse);
        delete inputManager;
    }
    keyboard = nullptr;
    mouse = nullptr;
    inputManager = nullptr;
    if (game) {
        game->keyboard = nullptr;
        game->mouse = nullptr;
    }
    closeGameController();
}

void GameManager::openGameController()
{
    // Only controller 0 is opened. An open one is closed first, so a device-added event reopens
    // instead of leaking a handle. Event reporting is enabled even without any joystick, so a
    // later hotplug still arrives.
    if (SDL_NumJoysticks() >= 1) {
        closeGameController();
        // Opening the controller opens its joystick too, whose axis events
        // the pump passes on.
        gameController = SDL_GameControllerOpen(0);
        if (game)
            game->gameController = gameController;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_GameControllerEventState(SDL_ENABLE);
}

void GameManager::closeGameController()
{
    if (gameController)
        SDL_GameControllerClose(gameController);
    gameController = nullptr;
    if (game)
        game->gameController = nullptr;
}

bool GameManager::keyPressed(const OIS::KeyEvent& event)
{
    if (GameState* state = currentState())
        state->keyPressed(event);
    return true;
}

bool GameManager::keyReleased(const OIS::KeyEvent& event)
{
    if (GameState* state = currentState())
        state->keyReleased(event);
    return true;
}

bool GameManager::mouseMoved(const OIS::MouseEvent& event)
{
    // The window's size is preferred over the size stored in the event's mouse state. Relative
    // motion is copied before the absolute position is clamped, so it keeps its full value.
    const int width = renderWindow ? static_cast<int>(renderWindow->getWidth()) : event.state.width;
    const int height = renderWindow ? static_cast<int>(renderWindow->getHeight()) : event.state.height;
    if (mouse) {
        mouse->getMouseState().width = width;
        mouse->getMouseState().height = height;
    }
    game->mouseRelX = event.state.X.rel;
    game->mouseRelY = event.state.Y.rel;
    game->mouseX = event.state.X.abs;
    game->mouseY = event.state.Y.abs;
    const bool inside = clampMouseToWindow(game->mouseX, game->mouseY, width, height);
    if (GameState* state = currentState()) {
        state->mouseInWindow(inside);
        state->mouseMoved(game->mouseX, game->mouseY, event.state.Z.abs);
    }
    return true;
}

bool GameManager::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    // The Game's button flags are set before the state is called, so the state already sees the
    // press.
    if (id == OIS::MB_Left)
        game->mouseLeft = true;
    else if (id == OIS::MB_Right)
        game->mouseRight = true;
    else if (id == OIS::MB_Middle)
        game->mouseMiddle = true;
    if (GameState* state = currentState())
        state->mousePressed(event, id);
    return true;
}

bool GameManager::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    if (id == OIS::MB_Left)
        game->mouseLeft = false;
    else if (id == OIS::MB_Right)
        game->mouseRight = false;
    else if (id == OIS::MB_Middle)
        game->mouseMiddle = false;
    if (GameState* state = currentState())
        state->mouseReleased(event, id);
    return true;
}

bool GameManager::windowClosed()
{
    if (GameState* state = currentState())
        state->windowClosed(true);
    // The state is told the window closed; the return value is false whichever state is current.
    return false;
}

void GameManager::pumpSdlEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Each event goes to the input system first, which feeds the OIS callbacks, and then to
        // the manager's own routing.
        if (inputManager)
            inputManager->injectEvent(event);
        handleEvent(event);
    }
}

void GameManager::handleEvent(const SDL_Event& event)
{
    GameState* state = currentState();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_SYSWMEVENT:
        platform::noteWindowLoss(event);
        break;
    case SDL_JOYAXISMOTION:
        // Only the axis number reaches the state, and only once it is strictly beyond ±3200.
        if (state && isAxisBeyondDeadZone(event.jaxis.value))
            state->joystickAxisMoved(event.jaxis.axis);
        break;
    case SDL_JOYDEVICEADDED:
        openGameController();
        break;
    case SDL_JOYDEVICEREMOVED:
        closeGameController();
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (state && event.cbutton.state == SDL_PRESSED)
            state->controllerButtonDown(event.cbutton.button);
        break;
    default:
        break;
    }
}

void GameManager::handleWindowEvent(const SDL_WindowEvent& event)
{
    GameState* state = currentState();
    switch (event.event) {
    case SDL_WINDOWEVENT_RESIZED:
        handleResize(event);
        break;
    case SDL_WINDOWEVENT_ENTER:
        if (state)
            state->mouseInWindow(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        handleFocusGained();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        handleFocusLost();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        windowClosed();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        game->isWindowInactive = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        handleRestored();
        break;
    default:
        break;
    }
}

void GameManager::handleResize(const SDL_WindowEvent& event)
{
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &desktop);
    // Portrait needs a desktop narrower than tall and a screenRatio of 3. In a window the width is
    // then forced from the new height: a height of 1024 gives a width of 768.
    game->isPortrait = desktop.w < desktop.h && game->screenRatio == 3;
    if (game->isPortrait && game->fullscreen == 0) {
        const int height = event.data2;
        const int width = game->screenRatio == 3 ? static_cast<int>(height * 0.75) : event.data1;
        if (game->sdlWindow)
            SDL_SetWindowSize(game->sdlWindow, width, height);
    }
    // The states lay out for the new size, so the render window takes it first.
    if (renderWindow)
        renderWindow->windowMovedOrResized();
    if (GameState* state = currentState())
        state->windowResized();
}

void GameManager::handleFocusGained()
{
    hasFocus = true;
    game->isFocusRegained = true;
    // Restamping the clock keeps the time spent unfocused from counting as one step.
    stampClock();
    if (GameState* state = currentState()) {
        state->windowFocusGained();
        state->resumeAfterFocus();
    }
}

// Some window managers give the focus back before they show the window
// again: a window focused and shown is active whichever came last.
void GameManager::handleRestored()
{
    game->isWindowInactive = false;
    GameState* state = currentState();
    // Resuming needs both the restore and the focus; whichever arrives last triggers it.
    if (state && hasFocus)
        state->resumeAfterFocus();
}

void GameManager::handleFocusLost()
{
    hasFocus = false;
    if (GameState* state = currentState()) {
        state->mouseInWindow(false);
        state->windowFocusLost();
    }
    // Button flags are cleared so none stays held through a release the unfocused window may never
    // receive.
    game->mouseLeft = false;
    game->mouseRight = false;
    game->mouseMiddle = false;
}
