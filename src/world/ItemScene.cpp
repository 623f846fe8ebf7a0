// An item's place in the scene: its three nodes, its mesh or sprite, its
// particle effects, and the resets that start each of its lives.
#include "world/Item.h"

#include "app/AudioService.h"
#include "app/EulerAngles.h"
#include "app/Log.h"
#include "core/Game.h"
#include "core/MeshAvailability.h"
#include "core/effects/ParticleSystemAccess.h"
#include "core/effects/SpriteEffects.h"
#include "core/materials/MeshMaterials.h"
#include "core/materials/SpriteMaterials.h"
#include "data/LibraryFile.h"
#include "platform/Random.h"
#include "play/Level.h"
#include "world/FiniteVector.h"
#include "world/Obb.h"
#include "world/RenderQueueGroups.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>

#include <cmath>

namespace {

// A plane mesh is used for every sprite, and for a layered item whose mesh cannot be found.
const char* const spritePlane = "plane1U.mesh";
const char* const missingMesh = "interro.mesh";
const std::uint32_t shownQueryFlags = 64;
const std::uint32_t spriteLightMask = 4;
// A sprite's render priority is this base plus the level's next item priority, or plus 0 without a
// level.
const std::uint16_t spritePriorityBase = 30000;

// A quaternion of zero length (read from an element without "position")
// turns nothing.
Ogre::Quaternion usable(const Ogre::Quaternion& q)
{
    // A zero-length quaternion is swapped for the identity, so it turns nothing.
    return q.Norm() > 0.0f ? q : Ogre::Quaternion::IDENTITY;
}

} // namespace

// Does nothing without a scene manager. It builds a chain from the root: sceneNode carries
// placement, orientation and scale; innerNode is reset each life; meshNode holds the entity and
// the mesh's own orientation.
void Item::createNodes()
{
    if (!sceneManager)
        return;
    sceneNode = sceneManager->getRootSceneNode()->createChildSceneNode();
    innerNode = sceneNode->createChildSceneNode();
    meshNode = innerNode->createChildSceneNode();
}

// Moves sceneNode back under the root from any parent, such as the camera node set by
// attachToCamera. It returns at once if the node is already there.
void Item::attachMainNodeToRoot()
{
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    Ogre::SceneNode* parent = sceneNode->getParentSceneNode();
    if (parent == root)
        return;
    if (parent)
        parent->removeChild(sceneNode);
    root->addChild(sceneNode);
}

// A pooled item keeps its nodes and only has them put back under the root. createMesh must come
// before reset, because reset only restores the nodes once an entity exists. Non-finite parts of
// the drop position become 0.
void Item::createVisual(const Ogre::Vector3& where, Player* target)
{
    const Game& game = *Game::getSingletonPtr();
    level = game.level;
    sceneManager = game.sceneManager;
    player = target;
    // Null when the scene has no play camera.
    playCamera = sceneManager->hasCamera("PlayCam") ? sceneManager->getCamera("PlayCam") : nullptr;
    if (sceneNode)
        attachMainNodeToRoot();
    else
        createNodes();
    // Sprites are always layered, which also selects the plane fallback in createMesh.
    if (isSprite())
        isLayered = 1;
    createMesh(meshName);
    reset();
    position = placedPosition = finiteOr(where, 0.0f);
    sceneNode->setPosition(position);
    orientation = usable(orient);
    sceneNode->setOrientation(orientation);
    sceneNode->setScale(usableScale(scale));
    toEulerDegrees(rotation, orientation);
    meshNode->setOrientation(usable(meshOrient));
    // The age starts at a random whole value from 0 to 359, so items dropped together start at
    // different ages.
    age = platform::rand() % 360;
}

bool Item::isRebuildAsked() const
{
    return Game::getSingletonPtr()->isRebuildAll || (templateObject && templateObject->isChanged);
}

// Skips the rebuild when the mesh and sprite names match the built ones and no rebuild is asked.
// Otherwise it destroys the old entity before making a new one.
void Item::createMesh(const std::string& newMeshName)
{
    // A pooled item may keep the mesh name but change its sprite.
    if (meshEntity && newMeshName == builtMeshName && spriteName == builtSpriteName && !isRebuildAsked())
        return;
    if (meshEntity) {
        meshEntity->detachFromParent();
        sceneManager->destroyEntity(meshEntity);
    }
    std::string shown = spritePlane;
    if (!isSprite()) {
        shown = newMeshName;
        if (!loadMeshResource(newMeshName)) {
            // Every drop asks again; the item's definition names the mesh.
            logLineOnce("[ERROR] can't find mesh: " + newMeshName + namedBy("", itemsFileName));
            // A missing mesh shows the plane on a layered item and missingMesh otherwise.
            shown = isLayered ? spritePlane : missingMesh;
        }
    }
    meshEntity = sceneManager->createEntity(shown);
    movableObject = meshEntity;
    // The requested name is recorded even when a fallback is shown. A later call with the same
    // name therefore keeps the fallback unless a rebuild is asked.
    builtMeshName = newMeshName;
    builtSpriteName = spriteName;
    if (isSprite())
        meshEntity->setLightMask(spriteLightMask);
    meshEntity->setQueryFlags(shownQueryFlags);
    meshEntity->setRenderQueueGroup(unlayeredRenderQueueGroup);
    meshNode->attachObject(meshEntity);
    meshEntity->setVisible(true);
    meshNode->setScale(Ogre::Vector3::UNIT_SCALE);
    // Meshes get their own materials and the unlayered queue group. Sprites also get a layer queue
    // group, a fresh priority and the sprite material.
    if (!isSprite()) {
        applyMeshMaterials(meshEntity);
        return;
    }
    priority = static_cast<std::uint16_t>((level ? level->nextItemRenderPriority() : 0) + spritePriorityBase);
    meshEntity->setRenderQueueGroupAndPriority(renderQueueGroupOf(layer), priority);
    applySpriteMaterial(meshEntity, spriteName, false);
}

// Does nothing when the item is disabled or has no entity. Sprites only get their material
// reapplied. Meshes are rebuilt when asked, or otherwise have their materials reapplied.
void Item::refreshMesh()
{
    if (isDisabled || !meshEntity)
        return;
    if (isSprite() && meshName != missingMesh)
        applySpriteMaterial(meshEntity, spriteName, false);
    else if (isRebuildAsked())
        createMesh(meshName);
    else
        applyMeshMaterials(meshEntity);
}

// Prepares the item for a new life: it loads the sound unless it is empty or "none", restores the
// nodes, and clears the timers and state.
void Item::reset()
{
    if (!soundName.empty() && soundName != "none")
        loadSound(soundName, true, false, false, false);
    if (meshEntity) {
        attachMainNodeToRoot();
        sceneNode->setPosition(placedPosition);
        sceneNode->setOrientation(orientation);
        // Unless static the item grows from nothing as it starts (update).
        sceneNode->setScale(isStatic ? usableScale(scale) : Ogre::Vector3(smallestNodeScale));
        meshNode->setOrientation(usable(meshOrient));
        // A pooled item's last spin must not tilt its next life.
        innerNode->setOrientation(Ogre::Quaternion::IDENTITY);
        innerNode->setPosition(Ogre::Vector3::ZERO);
        innerNode->setScale(Ogre::Vector3::UNIT_SCALE);
        showEntity(true);
    }
    const Ogre::Radian heading = Ogre::Degree(static_cast<float>(startAngle) + 90.0f);
    // The heading is startAngle + 90 degrees in the x-z plane, and the speed is twice startSpeed.
    // For example, startAngle 0 and startSpeed 1 give cos 90° ≈ 0 and sin 90° = 1, so the velocity
    // is (0, 0, 2).
    velocity = Ogre::Vector3(Ogre::Math::Cos(heading), 0.0f, Ogre::Math::Sin(heading)) * 2.0f * startSpeed;
    isAttracted = false;
    attractionBlend = 0.0f;
    startTimer = offScreenTime = age = lifeTime = lastBlinkTime = deathTime = 0.0;
    isSeenOnScreen = false;
    isOnScreen = 0;
    status = statusWaiting;
    isStarted = 0;
    // Only this item's counter is reset here; pointsOf reads the counter of the definition item.
    medalCounter = 1;
    for (Obb* outline : outlines)
        outline->rebuild();
    if (isLayered && meshEntity)
        updateSpriteAnimationParameters(meshEntity, true, false);
}

// Frees the item: it hides the item, stops motion, and stops, detaches and clears both particle
// systems. A non-static item's node leaves its parent until attachMainNodeToRoot puts it back.
void Item::stopParticles()
{
    status = statusFree;
    startTimer = offScreenTime = age = lifeTime = lastBlinkTime = deathTime = 0.0;
    velocity = Ogre::Vector3::ZERO;
    showEntity(false);
    for (Ogre::ParticleSystem* system : {startParticles, endParticles})
        if (system) {
            system->setEmitting(false);
            system->detachFromParent();
            system->clear();
        }
    if (!isStatic && sceneNode && sceneNode->getParentSceneNode())
        sceneNode->getParentSceneNode()->removeChild(sceneNode);
}

// Does nothing without CamNode1. Otherwise it reparents the node to CamNode1 and converts its
// world position into that node's frame, using the inverse of the node's orientation. Non-finite
// results become 0.
void Item::attachToCamera()
{
    if (!sceneManager->hasSceneNode("CamNode1"))
        return;
    Ogre::SceneNode* cameraNode = sceneManager->getSceneNode("CamNode1");
    const Ogre::Vector3 world = sceneNode->_getDerivedPosition();
    if (Ogre::SceneNode* parent = sceneNode->getParentSceneNode())
        parent->removeChild(sceneNode);
    cameraNode->addChild(sceneNode);
    const Ogre::Vector3 local =
        cameraNode->_getDerivedOrientation().Inverse() * (world - cameraNode->_getDerivedPosition());
    position = finiteOr(local, 0.0f);
    sceneNode->setPosition(position);
}

// A system built from a different effect is destroyed and rebuilt. The name takes the address of
// the pointer slot, so each item's start and end slots get distinct names. If creation fails, the
// slot stays null and nothing is emitted.
void Item::startEffect(Ogre::ParticleSystem*& system, std::string& madeFrom, const std::string& effectName)
{
    if (system && madeFrom != effectName)
        destroyEffect(system);
    if (!system) {
        const std::string systemName =
            "ItemEffect" + Ogre::StringConverter::toString(reinterpret_cast<size_t>(&system));
        system = createSpriteEffect(Game::getSingletonPtr(), systemName, effectName, sceneManager, false, false);
        madeFrom = effectName;
        if (!system)
            return;
    }
    // The effect draws in the entity's queue group, or the unlayered group without one, at the
    // item's priority.
    system->setRenderQueueGroupAndPriority(meshEntity ? meshEntity->getRenderQueueGroup() : unlayeredRenderQueueGroup,
                                           priority);
    if (!system->isAttached())
        sceneNode->attachObject(system);
    system->setEmitting(true);
    restartFirstEmitter(system);
}
