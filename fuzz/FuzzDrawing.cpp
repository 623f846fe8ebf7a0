// The render system, hidden window and off-screen viewport a drawing fuzz program draws on.
#include "FuzzDrawing.h"

#include "platform/RenderSystemChoice.h"
#include "support/OgreTestRoot.h"

#include <OgreCamera.h>
#include <OgreFrameListener.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreLogManager.h>
#include <OgreMath.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <OgreWorkQueue.h>

#include <string>

namespace {

// Small, so that a frame costs little and a short run still sees many inputs.
constexpr int targetSide = 64;
// As the program makes them: without them the table sine divides by zero.
constexpr unsigned trigonometryTableSize = 4096;
constexpr float frameSeconds = 1.0f / 30.0f;

struct Drawing {
    Ogre::RenderTarget* target = nullptr;
    Ogre::Viewport* viewport = nullptr;
};

Drawing makeDrawing()
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::SceneManager* scene = root.createSceneManager();
    // The overlays are drawn over the scene's frames.
    scene->addRenderQueueListener(&sharedTestOverlaySystem());
    Ogre::Camera* camera = scene->createCamera("fuzzDrawingCamera");
    camera->setNearClipDistance(1.0f);
    scene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, 500))->attachObject(camera);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "fuzzDrawingTarget", Ogre::ResourceGroupManager::INTERNAL_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D,
        targetSide, targetSide, 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
    Drawing drawing;
    drawing.target = texture->getBuffer()->getRenderTarget();
    drawing.target->setAutoUpdated(false);
    drawing.viewport = drawing.target->addViewport(camera);
    return drawing;
}

Drawing& drawing()
{
    static Drawing made = makeDrawing();
    return made;
}

} // namespace

void openFuzzDrawing()
{
    // A quiet log: no file, no console echo; listeners still see every line.
    (new Ogre::LogManager)->createLog("zarnith_fuzz.log", true, false, true);
    auto* root = new Ogre::Root("", "", "");
    [[maybe_unused]] static Ogre::Math* const tables = new Ogre::Math(trigonometryTableSize);
    const platform::RenderSystemChoice choice = platform::chooseRenderSystem("");
    root->loadPlugin(std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/" + choice.plugin);
    root->setRenderSystem(root->getRenderSystemByName(choice.name));
    // No worker threads: a fuzz program reads one input at a time.
    if (auto* queue = dynamic_cast<Ogre::DefaultWorkQueueBase*>(root->getWorkQueue()))
        queue->setWorkerThreadCount(0);
    root->initialise(false);
    Ogre::NameValuePairList parameters{{"hidden", "true"}};
    root->createRenderWindow("zarnith fuzz", targetSide, targetSide, false, &parameters)->setAutoUpdated(false);
}

Ogre::Viewport& fuzzViewport() { return *drawing().viewport; }

void drawFuzzFrames(int frames)
{
    Ogre::Root& root = Ogre::Root::getSingleton();
    Ogre::FrameEvent frame{frameSeconds, frameSeconds};
    for (int i = 0; i < frames; ++i) {
        root._fireFrameStarted(frame);
        drawing().target->update();
        root._fireFrameEnded(frame);
    }
}
