/*
 * Brings up the graphics stack in a fixed order. It reads the ini group and config.ini, then the
 * settings template, then loads the render-system plugins and starts the render system. It then
 * starts SDL and its controller database, fits the window layout to the desktop, and makes the SDL
 * window with an Ogre render window inside it. Handles live in the global graphics record. The
 * vsync and FSAA globals are read only when the render window is made, so the renderer settings
 * must be applied before that. The first scene manager takes graphics.overlaySystem as its
 * render-queue listener, so createOverlaySystem has to have run before initialize.
 */
#include "app/GraphicsSystem.h"

#include "app/GameFolderArchive.h"
#include "app/Log.h"
#include "app/ProgramPaths.h"
#include "app/RenderSettings.h"
#include "app/WindowLayout.h"
#include "core/ConfigReading.h"
#include "core/ConfigResource.h"
#include "core/EngineFrame.h"
#include "core/Game.h"
#include "platform/ControllerDatabase.h"
#include "platform/ReadableFile.h"
#include "platform/RenderSystemChoice.h"
#include "platform/ShaderGeneration.h"
#include "platform/WindowLoss.h"
#include "world/affectors/ParticleAffectors.h"

#include <Overlay/OgreOverlaySystem.h>
#include <OgreCamera.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePlatformInformation.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>
#include <OgreViewport.h>

#include <SDL_syswm.h>

#include <algorithm>

// One shared record of the Ogre, SDL and scene handles that every step of initialize fills in.
GraphicsHandles graphics;
// Reset by createOverlaySystem and read by createRenderWindow when it builds the window's
// parameters.
bool vsync = true;
int FSAA = 0;

namespace {

using Ogre::StringConverter;

// Empty when config.ini has no such key in its renderer section.
std::string rendererValue(const std::string& key)
{
    return graphics.configFile.getSetting(key, "renderer", "");
}

void registerIniGroup(const std::string& prefPath)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // A non-recursive, read-only location in group "ini". The group must be initialised before
    // loadConfigResource can find config.ini through it.
    groups.addResourceLocation(prefPath, gameFolderArchiveType(), "ini", false, true);
    groups.initialiseResourceGroup("ini");
    logLine("INI PATH: " + prefPath);
}

void loadConfigFile()
{
    if (!loadConfigResource(graphics.configFile)) {
        // One that is there but could not be read was named as it was.
        if (!platform::isAnythingAt(programPaths.prefPath + "config.ini"))
            logLine("[ERROR] no config.ini in " + programPaths.prefPath);
        // A missing or unreadable config.ini only logs; start-up goes on with the template's and
        // the code's values.
        return;
    }
    logLine("INI loaded.");
}

// The window's keys as config.ini (or, for those it lacks, the game's
// template) gives them; the layout then fits them to the desktop.
WindowRequest readWindowRequest(Game& game, const Ogre::ConfigFile* gameTemplate)
{
    // applyWindowConfig writes the window keys into game. The request copies them back from there,
    // along with the position it returns.
    const WindowPosition position = applyWindowConfig(game, graphics.configFile, gameTemplate);
    WindowRequest request;
    request.width = game.width;
    request.height = game.height;
    request.posX = position.x;
    request.posY = position.y;
    request.fullscreen = game.fullscreen;
    request.fullScreenWidth = game.fullScreenWidth;
    request.fullScreenHeigth = game.fullScreenHeigth;
    return request;
}

void loadPlugins(const platform::RenderSystemChoice& choice)
{
    // Plugins are loaded by path from the compiled-in plugin folder. The chosen render system's
    // plugin must be loaded before startRenderSystem looks the system up by name.
    const std::string folder = std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/";
    graphics.root->loadPlugin(folder + choice.plugin);
    graphics.root->loadPlugin(folder + "Plugin_ParticleFX");
    graphics.root->loadPlugin(folder + "Codec_STBI");
}

void startRenderSystem(const platform::RenderSystemChoice& choice)
{
    graphics.renderSystem = graphics.root->getRenderSystemByName(choice.name);
    if (!graphics.renderSystem)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR,
                    std::string("render system not available: ") + choice.name, "GraphicsSystem::initialize");
    graphics.root->setRenderSystem(graphics.renderSystem);
    // With false, Ogre makes no window of its own; the render window is created later, onto SDL's
    // window.
    graphics.root->initialise(false, "OGRE Render Window");
}

void startSdl()
{
    // GLX needs an X11 window, also on a Wayland desktop.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // SIGINT, SIGTERM and SIGHUP are the program's own (the main loop closes
    // the game on them): SDL must not replace those handlers with its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A failed SDL start is only logged; if no window can then be made, createSdlWindow throws.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
        logLine("Unable to initialise SDL");
    const std::string database = programPaths.exePath + "gamecontrollerdb.txt";
    platform::loadControllerDatabase(database);
}

// Logs the display's DPI and modes; returns the desktop size.
SDL_DisplayMode describeDisplay()
{
    float ddpi = 0.0f, hdpi = 0.0f, vdpi = 0.0f;
    SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi);
    logLine("Display DPI - ddpi: " + StringConverter::toString(ddpi) + " - hdpi: "
            + StringConverter::toString(hdpi) + " - vdpi: " + StringConverter::toString(vdpi));
    // Zeroed so that a failing SDL query leaves a 0 x 0 desktop rather than indeterminate values.
    SDL_DisplayMode desktop{};
    SDL_DisplayMode current{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    SDL_GetCurrentDisplayMode(0, &current);
    logLine("DesktopDisplayMode - w: " + std::to_string(desktop.w) + " - h: " + std::to_string(desktop.h));
    logLine("CurrentDesktopDisplayMode - w: " + std::to_string(current.w) + " - h: " + std::to_string(current.h));
    return desktop;
}

// The values the window is made with are the ones kept and written back.
void storeWindowSettings(Game& game, const WindowLayout& layout)
{
    game.width = layout.width;
    game.height = layout.height;
    game.fullScreenWidth = layout.fullScreenWidth;
    game.fullScreenHeigth = layout.fullScreenHeigth;
    // The current full-screen size starts as the stored one.
    game.currentFullScreenWidth = static_cast<int>(layout.fullScreenWidth);
    game.currentFullScreenHeight = static_cast<int>(layout.fullScreenHeigth);
    game.fullscreen = layout.mode;
    game.isDesktopPortrait = layout.isDesktopPortrait;
}

void logScreenMode(int mode)
{
    if (mode == windowedMode)
        logLine("Screen mode: Windowed");
    else if (mode == desktopFullScreenMode)
        logLine("Screen mode: Windowed (Fullscreen)");
    else
        logLine("Screen mode: Fullscreen");
}

void createSdlWindow(Game& game, const WindowLayout& layout)
{
    if (game.fullscreen == fullScreenMode)
        logLine("Fullscreen size window creation - w: " + std::to_string(layout.createWidth)
                + " - h: " + std::to_string(layout.createHeight));
    // A centred layout ignores its x and y.
    const int x = layout.centred ? SDL_WINDOWPOS_CENTERED : layout.x;
    const int y = layout.centred ? SDL_WINDOWPOS_CENTERED : layout.y;
    graphics.sdlWindow = SDL_CreateWindow("", x, y, layout.createWidth, layout.createHeight, layout.flags);
    if (!graphics.sdlWindow)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR,
                    std::string("Couldn't create the window: ") + SDL_GetError(), "GraphicsSystem::initialize");
    game.sdlWindow = graphics.sdlWindow;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(graphics.sdlWindow, &drawableWidth, &drawableHeight);
    logLine("GL_getDrawableSize - w: " + std::to_string(drawableWidth) + " - h: " + std::to_string(drawableHeight));
    SDL_SetWindowMinimumSize(graphics.sdlWindow, layout.minWidth, layout.minHeight);
}

unsigned long nativeWindowHandle()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Only an X11 window is accepted, which matches the x11 driver hint set in startSdl. Any other
    // subsystem, or a failed query, throws.
    if (!SDL_GetWindowWMInfo(graphics.sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "Couldn't get WM Info! (SDL2)", "GraphicsSystem::initialize");
    return static_cast<unsigned long>(info.info.x11.window);
}

// Made at the size of SDL's drawable, which the render window must always have.
void createRenderWindow()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(graphics.sdlWindow, &width, &height);
    Ogre::NameValuePairList params;
    // Ogre 1.12's GLX window draws into SDL's window through a child window of
    // its own: only then can it follow the window's size (windowMovedOrResized);
    // on an external window it never learns a new size and its resize fails.
    params["parentWindowHandle"] = StringConverter::toString(nativeWindowHandle());
    params["title"] = "";
    params["gamma"] = "false";
    params["FSAA"] = StringConverter::toString(FSAA);
    params["vsync"] = vsync ? "true" : "false";
    params["monitorIndex"] = "0";
    params["border"] = "fixed";
    // A zero drawable size is raised to 1, so the render window is never asked for 0 x 0.
    const unsigned renderWidth = static_cast<unsigned>(std::max(width, 1));
    const unsigned renderHeight = static_cast<unsigned>(std::max(height, 1));
    graphics.renderWindow = graphics.root->createRenderWindow("", renderWidth, renderHeight, false, &params);
    unsigned long drawnWindow = 0;
    // The child window Ogre draws into; watchWindowLoss is given both it and SDL's window.
    graphics.renderWindow->getCustomAttribute("WINDOW", &drawnWindow);
    platform::watchWindowLoss(nativeWindowHandle(), drawnWindow);
}

// Returns whether the window must become 1280 x 800 full screen.
bool detectHandheld(Game& game)
{
    const std::string cpu = Ogre::PlatformInformation::getCpuIdentifier();
    const Ogre::RenderSystemCapabilities* caps = graphics.renderSystem->getCapabilities();
    const std::string device = caps ? caps->getDeviceName() : std::string();
    // Both identifiers must contain their fixed texts. With no capabilities record the device name
    // is empty, so there is no match.
    if (cpu.find("AMD Custom APU 0405") == std::string::npos
        || device.find("Custom GPU 0405 (RADV VANGOGH)") == std::string::npos)
        return false;
    logLine("We are running on a Steam Deck!");
    game.isSteamDeck = true;
    game.library = 1;
    // Later launches still mark the device and set the library, but keep the stored window
    // settings.
    if (!game.isFirstLaunch)
        return false;
    logLine("We are running on a Steam Deck: starting in 1280x800");
    game.fullScreenHeigth = 800;
    game.currentFullScreenWidth = 1280;
    game.currentFullScreenHeight = 800;
    game.fullscreen = fullScreenMode;
    game.currentWindowMode = fullScreenMode;
    SDL_SetWindowFullscreen(graphics.sdlWindow, SDL_WINDOW_FULLSCREEN);
    return true;
}

void createFirstScene()
{
    graphics.sceneManager = graphics.root->createSceneManager();
    graphics.sceneManager->addRenderQueueListener(graphics.overlaySystem);
    Ogre::Camera* camera = graphics.sceneManager->createCamera("IntroCam");
    // Z order 0; the viewport clears colour and depth to black every frame until the game's own
    // scene replaces it.
    Ogre::Viewport* viewport = graphics.renderWindow->addViewport(camera, 0);
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
}

} // namespace

void createOverlaySystem()
{
    graphics.overlaySystem = new Ogre::OverlaySystem();
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0.0f);
    vsync = true;
    FSAA = 0;
}

void destroyOverlaySystem()
{
    delete graphics.overlaySystem;
    graphics.overlaySystem = nullptr;
}

void collectFSAAValues(Game&, int requested)
{
    // Zero or a negative request turns antialiasing off without asking the render system.
    if (requested <= 0) {
        FSAA = 0;
        return;
    }
    // The last listed option value wins, read as its leading digits. For example, options 0, 2, 4,
    // 8 give 4 for a request of 4 and 8 for a request of 16. With no FSAA option, last stays 0 and
    // FSAA is off even when requested.
    int last = 0;
    if (graphics.root && graphics.root->getRenderSystem()) {
        const Ogre::ConfigOptionMap& options = graphics.root->getRenderSystem()->getConfigOptions();
        const auto option = options.find("FSAA");
        if (option != options.end())
            for (const Ogre::String& value : option->second.possibleValues)
                last = std::atoi(value.c_str()); // leading digits, base 10
    }
    FSAA = std::min(last, requested);
}

void GraphicsSystem::initialize()
{
    // The Game singleton must already exist.
    Game& game = *Game::getSingletonPtr();
    registerIniGroup(programPaths.prefPath);
    loadConfigFile();
    Ogre::ConfigFile gameTemplate;
    // Null when the template did not load, so only config.ini supplies the settings below.
    const Ogre::ConfigFile* defaults =
        loadSettingsTemplate(gameTemplate, programPaths.exePath) ? &gameTemplate : nullptr;

    const platform::RenderSystemChoice choice = platform::chooseRenderSystem(rendererValue("library"));
    loadPlugins(choice);
    createParticleAffectorFactories();
    // Must come before the renderer settings so their values can depend on the running render
    // system; those settings must in turn precede createRenderWindow, which reads vsync and FSAA.
    startRenderSystem(choice);
    // FSAA is capped by what the render system offers.
    applySetting(game, "renderer", "FSAA", graphics.configFile, defaults);
    applySetting(game, "renderer", "vsync", graphics.configFile, defaults);

    startSdl();
    const SDL_DisplayMode desktop = describeDisplay();
    const WindowRequest request = readWindowRequest(game, defaults);
    const WindowLayout layout = computeWindowLayout(request, desktop.w, desktop.h);
    storeWindowSettings(game, layout);
    // Works from the same request, layout and desktop size the window is made with.
    game.windowChoice = windowChoice(request, layout, desktop.w, desktop.h);
    logScreenMode(game.fullscreen);
    createSdlWindow(game, layout);
    createRenderWindow();
    // Only when the chosen render system uses it, and only after the render window exists; a
    // failure is logged and start-up goes on.
    if (choice.usesShaderGenerator && !platform::startShaderGeneration(graphics.renderWindow))
        logLine("[ERROR] the shader generator could not start");

    // Runs after the render window exists because it reads the render system's capabilities and
    // may switch SDL's window to full screen.
    const bool handheld = detectHandheld(game);
    Ogre::MaterialManager::getSingleton().setDefaultTextureFiltering(Ogre::TFO_TRILINEAR);
    graphics.renderWindow->setActive(true);
    // Not auto-updated: the window is drawn only by explicit update calls, such as the two at the
    // end.
    graphics.renderWindow->setAutoUpdated(false);
    graphics.renderWindow->setDeactivateOnFocusChange(true);
    // The detected handheld overrides the layout's size with 1280 x 800.
    SDL_SetWindowSize(graphics.sdlWindow, handheld ? 1280 : layout.createWidth, handheld ? 800 : layout.createHeight);
    // Whatever size SDL settled on, the render window takes it.
    graphics.renderWindow->windowMovedOrResized();

    createFirstScene();
    // One still engine frame, then two updates with buffer swaps, so the window shows a drawn
    // frame before the main loop starts.
    renderEngineFrame(*graphics.root, stillFrame);
    graphics.renderWindow->update(true);
    graphics.renderWindow->update(true);
}
