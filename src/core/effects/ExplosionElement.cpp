/*
 * Sets up and tears down an explosion element's scene objects. The copy constructor takes only the
 * element's definition, not its node, particle system or names, so each copy is started on its
 * own. start clears the light flag when there are particles or a sprite, names the instance by its
 * address, and finds the camera node once. It then makes a node and, when a template is named, a
 * particle system whose first emitter is off, scaled, layered and never culled. destroy undoes
 * these and clears the definition's strings.
 */
#include "core/effects/ExplosionElement.h"

#include "app/Log.h"
#include "core/Game.h"
#include "core/effects/ParticleSystemAccess.h"
#include "core/materials/MaterialLookup.h"
#include "data/LibraryFile.h"
#include "world/FiniteVector.h"
#include "world/RenderQueueGroups.h"

#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <Plugins/ParticleFX/OgreAreaEmitter.h>

#include <algorithm>
#include <cstdio>

namespace {

const char* const cameraNodeName = "CamNode1";
const char* const spriteGroup = "GAMERSC";
// "0x" and two hex digits a byte, with the terminating zero.
constexpr std::size_t addressTextSize = 2 + 2 * sizeof(void*) + 1;

} // namespace

ExplosionElement::ExplosionElement(const ExplosionElement& other)
    : screenName(other.screenName), timeBeforeStart(other.timeBeforeStart), duration(other.duration),
      position(other.position), orientation(other.orientation), scaling(other.scaling),
      particleName(other.particleName), textureName(other.textureName), soundName(other.soundName),
      soundPitch{other.soundPitch[0], other.soundPitch[1]}, explosionVolume(other.explosionVolume),
      isChild(other.isChild), isCameraShake(other.isCameraShake), cameraShakeStrength(other.cameraShakeStrength),
      textureDiv(other.textureDiv), isAlpha(other.isAlpha), isLight(other.isLight), lightRange(other.lightRange),
      lightColor(other.lightColor), lightIntensity(other.lightIntensity)
{
}

// The instance's address makes its names unique among the living ones.
void ExplosionElement::nameInstance()
{
    char address[addressTextSize];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    systemName = std::string("exploSfx") + address;
    materialName = "exploSprite_" + textureName + address;
}

void ExplosionElement::start(bool inCameraSpace)
{
    // A light flash belongs only to an element without particles and sprite.
    if (!particleName.empty() || !textureName.empty())
        isLight = 0;
    nameInstance();
    // The camera node is looked up only while none is held; a scene without that node leaves it
    // null and positions stay in world space.
    if (!cameraNode && sceneManager)
        cameraNode = sceneManager->getSceneNode(cameraNodeName, false);
    // An element with only a sprite texture gets no node here, and so no particles below.
    if (sceneManager && (!particleName.empty() || isLight))
        createNode(inCameraSpace);
    if (node && !particleName.empty())
        createParticles(inCameraSpace);
    // Cleared last so update cannot finish the element before it has run one frame.
    hasRunFrame = 0;
}

void ExplosionElement::createNode(bool inCameraSpace)
{
    const Ogre::Vector3 offset = finiteOr(position, 0.0f);
    Ogre::Vector3 at = offset;
    Ogre::SceneNode* parent = sceneManager->getRootSceneNode();
    // In camera space the node follows the camera node at the offset; otherwise, with a camera
    // node, the offset is turned into a world position once, and without one it is taken as world
    // space. Either way the node sits 1 unit higher: offset (2, 0, 0) with no camera node lands at
    // (2, 1, 0).
    if (cameraNode && inCameraSpace)
        parent = cameraNode;
    else if (cameraNode)
        at = cameraNode->convertLocalToWorldPosition(offset);
    node = parent->createChildSceneNode(finiteOr(at, 0.0f) + Ogre::Vector3(0.0f, 1.0f, 0.0f));
}

void ExplosionElement::createParticles(bool inCameraSpace)
{
    // A missing template is logged once and leaves the node without a system; destroy still
    // removes the node.
    if (!hasParticleTemplate(particleName)) {
        logLineOnce("[ERROR] can't find particle template: " + particleName
                    + namedBy("explosion element " + screenName, explosionsFileName));
        return;
    }
    particleSystem = sceneManager->createParticleSystem(particleSystemName(), particleName);
    // Emitting waits for begin, which enables the first emitter when the start time passes.
    setFirstEmitterEnabled(particleSystem, false);
    node->attachObject(particleSystem);
    node->setScale(Ogre::Vector3::UNIT_SCALE);
    node->yaw(Ogre::Degree(std::isfinite(orientation) ? -orientation : 0.0f));
    particleSystem->setKeepParticlesInLocalSpace(inCameraSpace);
    if (!textureName.empty())
        applySpriteSheet(inCameraSpace);
    applyScaling();
    particleSystem->setBounds(Ogre::AxisAlignedBox::BOX_INFINITE);
    particleSystem->setBoundsAutoUpdated(false);
    particleSystem->setRenderQueueGroupAndPriority(
        std::min<int>(layer + unlayeredRenderQueueGroup, maxRenderQueueGroup), priority);
    if (Game::getSingletonPtr() && Game::getSingletonPtr()->isParticlesZbuffer)
        setParticleDepthCheck(particleSystem, true);
}

// Every emitter takes the first emitter's velocities, scaled, and its own
// emitting area scaled.
void ExplosionElement::applyScaling()
{
    const float scale = usableSize(scaling);
    particleSystem->setDefaultDimensions(particleSystem->getDefaultWidth() * scale,
                                         particleSystem->getDefaultHeight() * scale);
    const Ogre::ParticleEmitter* first = emitterAt(particleSystem, 0);
    if (!first)
        return;
    // Velocities come from the first emitter only, so every emitter ends with the first's values
    // scaled: a first velocity of 10 and scale 2 give each emitter 20. Without emitters only the
    // default dimensions change.
    const float velocity = first->getParticleVelocity();
    const float minimum = first->getMinParticleVelocity();
    const float maximum = first->getMaxParticleVelocity();
    for (unsigned short index = 0; index < particleSystem->getNumEmitters(); ++index) {
        Ogre::ParticleEmitter* emitter = particleSystem->getEmitter(index);
        emitter->setParticleVelocity(velocity * scale);
        emitter->setMinParticleVelocity(minimum * scale);
        emitter->setMaxParticleVelocity(maximum * scale);
        auto* area = dynamic_cast<Ogre::AreaEmitter*>(emitter);
        if (area && scale != 1.0f)
            area->setSize(area->getWidth() * scale, area->getHeight() * scale, area->getDepth() * scale);
    }
}

void ExplosionElement::destroy()
{
    if (particleSystem) {
        particleSystem->clear();
        if (particleSystem->isAttached())
            particleSystem->detachFromParent();
        sceneManager->destroyParticleSystem(particleSystem);
        particleSystem = nullptr;
    }
    if (node) {
        node->detachAllObjects();
        if (Ogre::SceneNode* parent = node->getParentSceneNode())
            parent->removeChild(node);
        sceneManager->destroySceneNode(node);
        node = nullptr;
        // The material is removed only with the node, and before textureName is cleared, since
        // that name decides whether there is one.
        if (!textureName.empty())
            removeMaterial(spriteMaterialName(), spriteGroup);
    }
    screenName.clear();
    particleName.clear();
    textureName.clear();
    soundName.clear();
}
