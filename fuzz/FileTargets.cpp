// Fuzz targets of the files read at start-up: the player's settings and
// high scores, the game file and the game's texts, the engine's scripts
// (and the objects they define, played and drawn); a sprite picture's
// pixels traced into a collision outline; a picture's header checked as it
// is opened.
#include "FuzzTarget.h"
#include "FuzzDrawing.h"
#include "FuzzWorld.h"

#include "app/CompositorBudget.h"
#include "app/CompositorSwitch.h"
#include "app/OverlayTextFonts.h"
#include "app/ResourceLookup.h"
#include "app/ResourceListeners.h"
#include "core/ConfigReading.h"
#include "core/ConfigResource.h"
#include "core/Game.h"
#include "core/materials/MaterialLookup.h"
#include "data/GameFileReader.h"
#include "data/HighScoreReader.h"
#include "data/LocalizationReader.h"
#include "platform/ControllerDatabase.h"
#include "world/AutoOutline.h"
#include "world/WorldTestScene.h"
#include "world/affectors/ParticleAffectors.h"

#include <OgreCompositor.h>
#include <OgreCompositorInstance.h>
#include <OgreCompositorManager.h>
#include <OgreConfigFile.h>
#include <OgreControllerManager.h>
#include <OgreFrameListener.h>
#include <OgreImage.h>
#include <OgreMovableObject.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <Overlay/OgreFont.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayManager.h>
#include <OgrePixelFormat.h>
#include <OgreResourceGroupManager.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const spriteGroup = "GAMERSC";
const char* const spriteFileName = "sprite.raw";
// A TGA by name, so that pictures of no signature are read as one too.
const char* const pictureFileName = "picture.tga";
const char* const scriptGroup = "Media";
const int particleFrames = 5;
// Frames drawn with the input's compositors on, and with its overlays shown.
const int drawnFrames = 2;
const float frameSeconds = 1.0f / 30.0f;

Game& game() { return *Game::getSingletonPtr(); }

void readSettings()
{
    Ogre::ConfigFile file;
    if (loadConfigResource(file))
        applyConfig(game(), file);
    game().loadSoundSettings();
}

void readScores() { readHighScores(game()); }

void readGame()
{
    readGameFile(game());
    game().languageTables.clear();
}

void readLanguage()
{
    std::string language = "english";
    std::map<std::string, textEntry> table;
    readLocalization(game(), language, table);
    game().languageTables.clear();
}

void readTags()
{
    std::map<std::string, std::string> table;
    readLocalizationTags("english_localization.xml", table);
}

// The engine draws with a render system (see FuzzDrawing.h). Particle
// scripts meet the emitter and affector types the game has; fonts find the
// sample game's TrueType file beside the input.
void prepareScripts()
{
    Ogre::Root::getSingleton().loadPlugin(std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
    fuzzWorld().addSampleGroup(scriptGroup, "data.tzn", "*.ttf");
    createParticleAffectorFactories();
    installResourceListeners();
}

// The resources of a manager that the input defines.
template <typename Resource>
std::vector<Resource*> inputResources(Ogre::ResourceManager& manager)
{
    std::vector<Resource*> resources;
    for (auto it = manager.getResourceIterator(); it.hasMoreElements();) {
        Ogre::Resource* resource = it.getNext().get();
        if (resource->getGroup() == scriptGroup)
            resources.push_back(static_cast<Resource*>(resource));
    }
    return resources;
}

// The input's advancing time, one frame at a time, as the engine's
// controllers see it.
void advanceFrame()
{
    Ogre::FrameEvent frame{frameSeconds, frameSeconds};
    Ogre::Root::getSingleton()._fireFrameStarted(frame);
}

// Every animated texture of the input's materials played a few frames, as
// the engine plays it once its material is on an object.
void playMaterialAnimations()
{
    Ogre::ControllerManager& controllers = Ogre::ControllerManager::getSingleton();
    std::vector<Ogre::Controller<float>*> animations;
    for (Ogre::Material* material : inputResources<Ogre::Material>(Ogre::MaterialManager::getSingleton()))
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    if (unit->getNumFrames() > 1 && unit->getAnimationDuration() != 0)
                        animations.push_back(controllers.createTextureAnimator(unit, unit->getAnimationDuration()));
    for (int frame = 0; frame < particleFrames; ++frame) {
        advanceFrame();
        for (Ogre::Controller<float>* animation : animations)
            animation->update();
    }
    for (Ogre::Controller<float>* animation : animations)
        controllers.destroyController(animation);
}

// Every compositor of the input added to a viewport's chain as a level adds
// its screen effects, switched on and drawn a few frames, then taken off so
// that the next input meets an empty chain.
void runCompositors()
{
    Ogre::Viewport& viewport = fuzzViewport();
    for (Ogre::Compositor* compositor : inputResources<Ogre::Compositor>(Ogre::CompositorManager::getSingleton()))
        if (Ogre::CompositorInstance* instance = addCompositorWithinBudget(viewport, compositor->getName()))
            switchCompositor(instance, true);
    drawFuzzFrames(drawnFrames);
    Ogre::CompositorManager::getSingleton().removeCompositorChain(&viewport);
}

// Every font of the input loaded as the game loads its own, and every
// overlay shown and drawn, after the game's mend of the texts whose font
// fails.
void showOverlays()
{
    for (Ogre::Font* font : inputResources<Ogre::Font>(Ogre::FontManager::getSingleton()))
        fontLoads(font->getName());
    mendOverlayTextFonts();
    for (auto it = Ogre::OverlayManager::getSingleton().getOverlayIterator(); it.hasMoreElements();)
        it.getNext()->show();
    drawFuzzFrames(drawnFrames);
}

// Every particle template the input defines, made in a scene and played a
// few frames in front of a camera, as a level plays its effects: a number
// the engine cannot take shows there, if not when the script is read.
void playParticleTemplates()
{
    WorldTestScene world;
    Ogre::Camera* camera = world.addCamera("fuzzCamera", Ogre::Vector3(0, 0, 500), Ogre::Vector3::ZERO);
    auto templates = Ogre::ParticleSystemManager::getSingleton().getTemplateIterator();
    for (int index = 0; templates.hasMoreElements(); ++index) {
        const std::string name = templates.peekNextKey();
        const bool isInput = templates.getNext()->getResourceGroupName() == scriptGroup;
        if (!isInput)
            continue;
        Ogre::ParticleSystem* system = world.scene->createParticleSystem("fuzzParticles" + std::to_string(index), name);
        world.addNode()->attachObject(system);
        for (int frame = 0; frame < particleFrames; ++frame) {
            world.updateTransforms();
            system->_update(frameSeconds);
            system->_notifyCurrentCamera(camera);
        }
    }
}

// A script of any kind (material, program, particle system, compositor,
// font, overlay) parsed as the game parses its groups, through the
// translator guard and the listeners it installs, and what it defines
// played. What the input before made goes first, so that each input is
// parsed afresh.
void readScript()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    overlays.destroyAll();
    overlays.destroyAllOverlayElements(false);
    overlays.destroyAllOverlayElements(true);
    // A loaded font removes its texture as it goes: it goes before the group's textures.
    for (Ogre::Font* font : inputResources<Ogre::Font>(Ogre::FontManager::getSingleton()))
        font->unload();
    Ogre::ResourceGroupManager::getSingleton().clearResourceGroup(scriptGroup);
    Ogre::ParticleSystemManager::getSingleton().removeTemplatesByResourceGroup(scriptGroup);
    initialiseScriptGroup(scriptGroup);
    playMaterialAnimations();
    runCompositors();
    showOverlays();
    try {
        playParticleTemplates();
    } catch (const Ogre::Exception&) {
        // A template naming what the game lacks (a material, a picture) is
        // left to the game's own look-ups, which log it.
    }
}

// The stored input is a picture: width - 1, height - 1, frames across and
// down, then its RGBA pixels (missing ones clear). It lives in the input's
// resource group, as the game's pictures do, not on the disk.
void traceSprite()
{
    const std::string text = fuzzInputText();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (bytes.size() < 4)
        return;
    const std::uint32_t width = bytes[0] + 1u;
    const std::uint32_t height = bytes[1] + 1u;
    const Ogre::Vector2 frames(bytes[2], bytes[3]);
    bytes.erase(bytes.begin(), bytes.begin() + 4);
    bytes.resize(std::size_t{width} * height * 4, 0);
    traceAutoOutline(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, bytes.data()), frames);
}

// The header is checked as the picture opens; a DDS that passes is decoded by the engine.
void checkPicture()
{
    try {
        Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(pictureFileName, spriteGroup);
        char signature[4] = {};
        const bool isDds = stream->read(signature, sizeof signature) == sizeof signature
                           && std::memcmp(signature, "DDS ", sizeof signature) == 0;
        stream->seek(0);
        if (isDds)
            Ogre::Image().load(stream, "dds");
    } catch (const Ogre::Exception&) {
    }
}

void readControllers()
{
    std::istringstream text(fuzzInputText());
    platform::readControllerMappings(text, "Linux");
}

} // namespace

std::vector<FuzzTarget> fileTargets()
{
    return {
        {"settings", "ini", "config.ini", {}, nullptr, readSettings},
        {"high_scores", "GAMERSC", "high.scores", {}, nullptr, readScores},
        // The level file lets the level list, and with it the high scores, be read.
        {"game_file", "GAMERSC", "Skyward.game", {"Level01.level"}, nullptr, readGame},
        {"localization", "GAMERSC", "default.localization", {}, nullptr, readLanguage},
        {"localization_tags", "GAMERSC", "english_localization.xml", {}, nullptr, readTags},
        {"scripts", scriptGroup, "engine.material", {}, prepareScripts, readScript, true},
        {"sprite_outline", spriteGroup, spriteFileName, {}, nullptr, traceSprite},
        {"controller_db", "ini", "gamecontrollerdb.txt", {}, nullptr, readControllers},
        {"picture_header", spriteGroup, pictureFileName, {}, installResourceListeners, checkPicture},
    };
}
