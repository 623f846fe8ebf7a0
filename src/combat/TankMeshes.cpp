// The tank's scene objects: the turret, cannon and muzzle nodes over the
// enemy's chain, and the turret and cannon meshes or sprite planes, found
// beside the hull's mesh or sprite by their suffixes.
#include "combat/Tank.h"

#include "app/Log.h"
#include "app/FileNameParts.h"
#include "combat/Wave.h"
#include "core/Game.h"
#include "core/MeshAvailability.h"
#include "core/ResourceAvailability.h"
#include "core/materials/MeshMaterials.h"
#include "core/materials/SpriteMaterials.h"
#include "play/Level.h"
#include "world/FiniteVector.h"
#include "world/RenderQueueGroups.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <initializer_list>

namespace {

// Shown in place of a turret mesh that can't be loaded. A missing cannon mesh has no such
// replacement: the tank just loses its cannon.
const char* const missingMesh = "interro.mesh";
// Each sprite part is a flat plane mesh with the picture as its material. The cannon always uses
// this plane, and the turret falls back to it when its own plane can't be loaded.
const char* const spritePlane = "plane1U.mesh";
const char* const turretSpritePlane = "plane1U_Turret.mesh";
// A picture's pixels become its plane node's scale: a 64 by 32 picture gives x 2 and z 1.
constexpr float spriteUnitsPerPixel = 1.0f / 32.0f;
// A sprite tank's muzzle is ahead of the turret by its picture's pixels / 16.
constexpr float muzzlePixelsPerUnit = 16.0f;
// A sprite's priority sits above the level's item priorities.
constexpr std::uint16_t spritePriorityBase = 10000;

// A tank with no wave, or whose wave has no sprite name, is a mesh tank.
bool isSpriteTank(const Tank& tank)
{
    return tank.wave && !tank.wave->spriteName.empty();
}

// The turret carries the cannon, and the cannon carries the muzzle, so turning the turret moves
// both. Each shown part hangs on its own mesh node, which has no children, so the scale set for a
// sprite picture stays off the cannon and muzzle. Without an offset node no turret node exists,
// and loadTurretMeshes then does nothing.
void createTurretNodes(Tank& tank)
{
    if (!tank.offsetNode)
        return;
    tank.turretNode = tank.offsetNode->createChildSceneNode();
    tank.turretMeshNode = tank.turretNode->createChildSceneNode();
    tank.cannonNode = tank.turretNode->createChildSceneNode();
    tank.cannonMeshNode = tank.cannonNode->createChildSceneNode();
    tank.muzzleNode = tank.cannonNode->createChildSceneNode();
}

// Each entity is detached before it is destroyed, and the pointer is cleared so that a later load
// or destroyMesh doesn't destroy it twice.
void destroyTurretEntities(Tank& tank)
{
    for (Ogre::Entity** part : {&tank.turretEntity, &tank.cannonEntity}) {
        if (!*part)
            continue;
        (*part)->detachFromParent();
        tank.sceneManager->destroyEntity(*part);
        *part = nullptr;
    }
}

// Parts are named after the hull mesh's base name. For a base "tank" they are "tank_TURRET.mesh"
// and "tank_CANNON.mesh".
void loadMeshParts(Tank& tank)
{
    const std::string base = splitFileName(tank.wave->meshName).base;
    const std::string turret = base + "_TURRET.mesh";
    std::string shown = turret;
    if (!loadMeshResource(turret)) {
        logLine("[ERROR] can't find turret mesh: " + turret);
        shown = missingMesh;
    }
    tank.turretEntity = tank.sceneManager->createEntity(shown);
    const std::string cannon = base + "_CANNON.mesh";
    if (loadMeshResource(cannon))
        tank.cannonEntity = tank.sceneManager->createEntity(cannon);
    else
        tank.hasCannon = 0;
}

// Offsets from data pass through finiteOr, so values that are not finite don't reach Ogre.
void placeTurretNodes(Tank& tank)
{
    tank.turretNode->setPosition(finiteOr(tank.turOffset, 0.0f));
    tank.cannonNode->setPosition(finiteOr(tank.canOffset, 0.0f));
    tank.muzzleNode->setPosition(finiteOr(tank.canHoleOffset, 0.0f));
}

// A sprite plane of the texture; its node takes the picture's size, and y
// the tank's mirror.
Ogre::Entity* makeSpritePart(Tank& tank, const char* plane, const std::string& texture, Ogre::SceneNode* node)
{
    // The material must be applied before the size is read, because the size comes from the part's
    // diffuse texture.
    Ogre::Entity* part = tank.sceneManager->createEntity(plane);
    part->setCastShadows(tank.isCastShadows != 0);
    applySpriteMaterial(part, texture, false);
    const Ogre::Vector2 pixels = getDiffuseTextureSize(part);
    // The y scale is the tank's symmetry value, which mirrors the plane. For example, a 64 by 32
    // picture gives a scale of (2, symmetry, 1).
    node->setScale(usableSize(pixels.x * spriteUnitsPerPixel), static_cast<float>(tank.symmetry),
                   usableSize(pixels.y * spriteUnitsPerPixel));
    return part;
}

// Sprite parts are named after the wave's sprite. "tank.png" gives "tank_TURRET.png" and
// "tank_CANNON.png".
void loadSpriteParts(Tank& tank)
{
    const FileNameParts sprite = splitFileName(tank.wave->spriteName);
    const char* plane = turretSpritePlane;
    if (!loadMeshResource(turretSpritePlane)) {
        logLine(std::string("[ERROR] can't find turret mesh: ") + turretSpritePlane);
        plane = spritePlane;
    }
    tank.turretEntity =
        makeSpritePart(tank, plane, sprite.base + "_TURRET" + sprite.extension, tank.turretMeshNode);
    // Ahead along the level's scrolling: by the picture's height where the
    // level scrolls on z, else by its width.
    const Ogre::Vector2 pixels = getDiffuseTextureSize(tank.turretEntity);
    const bool isAheadOnZ = tank.game && tank.game->levelTypePreference != 0;
    // This replaces the muzzle offset read from data. For a 64 by 32 picture the muzzle sits at z
    // -4 when the preference is 0, and at z -2 otherwise.
    tank.canHoleOffset = {0.0f, 0.0f, -(isAheadOnZ ? pixels.y : pixels.x) / muzzlePixelsPerUnit};
    tank.muzzleNode->setPosition(finiteOr(tank.canHoleOffset, 0.0f));
    const std::string cannon = sprite.base + "_CANNON" + sprite.extension;
    // The cannon picture is checked as a resource, not loaded as a mesh, because it is a texture
    // for the shared plane.
    if (resourceExists(cannon)) {
        tank.hasCannon = 1;
        tank.cannonEntity = makeSpritePart(tank, spritePlane, cannon, tank.cannonMeshNode);
        return;
    }
    tank.hasCannon = 0;
    // Without a cannon, the cannon node sits on the turret, so the muzzle, which is the cannon
    // node's child, is placed from the turret alone.
    tank.cannonNode->setPosition(Ogre::Vector3::ZERO);
}

} // namespace

void Tank::placeInScene(Ogre::SceneNode* parent, const Ogre::Quaternion& startOrientation, Level* newLevel,
                        Ogre::SceneManager* scene)
{
    // The scene manager is set before the enemy's placement, and is taken from the level when none
    // is given, because every later turret step needs it.
    sceneManager = scene ? scene : (newLevel ? newLevel->sceneManager : nullptr);
    Enemy::placeInScene(parent, startOrientation, newLevel, scene);
    // The nodes must exist before the turret meshes load, because loadTurretMeshes returns early
    // without a turret node.
    createTurretNodes(*this);
    loadTurretMeshes();
    flashHit(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    // Mesh tanks get their layer through setLayer. Sprite tanks instead ask the level for the next
    // item priority separately for the hull, the turret and the cannon.
    if (!isSpriteTank(*this)) {
        setLayer(layer);
        return;
    }
    const std::uint8_t group = renderQueueGroupOf(layer);
    // Parts that are null are skipped, and without a level no part gets a priority.
    for (Ogre::MovableObject* part : {movableObject, static_cast<Ogre::MovableObject*>(turretEntity),
                                      static_cast<Ogre::MovableObject*>(cannonEntity)})
        if (part && level)
            part->setRenderQueueGroupAndPriority(
                group, static_cast<std::uint16_t>(level->nextItemRenderPriority() + spritePriorityBase));
}

void Tank::loadMesh()
{
    // A disabled tank loads neither the hull nor the turret.
    if (isDisabled)
        return;
    createMesh();
    loadTurretMeshes();
}

// The enemy's placeInScene loads the meshes before the turret nodes exist:
// the parts wait for the nodes, so a missing one is reported once.
void Tank::loadTurretMeshes()
{
    if (!sceneManager || !wave || !turretNode)
        return;
    // Parts from an earlier load are destroyed first, so that a reload replaces them.
    destroyTurretEntities(*this);
    // hasCannon is set again on each load, and the loaders clear it when they find no cannon.
    hasCannon = 1;
    const bool isSprite = isSpriteTank(*this);
    if (!isSprite)
        loadMeshParts(*this);
    placeTurretNodes(*this);
    // Sprite parts are created only after this loop, and the parts from the earlier load were
    // already cleared, so for a sprite tank the loop does nothing. Sprite parts set their own
    // shadows in makeSpritePart.
    for (Ogre::Entity* part : {turretEntity, cannonEntity}) {
        if (!part)
            continue;
        part->setCastShadows(isCastShadows != 0);
        applyMeshMaterials(part);
    }
    if (isSprite)
        loadSpriteParts(*this);
    turretMeshNode->attachObject(turretEntity);
    if (cannonEntity)
        cannonMeshNode->attachObject(cannonEntity);
}

void Tank::destroyMesh()
{
    if (sceneManager) {
        // detachAllObjects frees each node of its entity before the node goes. The entities
        // themselves are destroyed just after.
        for (Ogre::SceneNode** node : {&cannonMeshNode, &turretMeshNode, &muzzleNode, &turretNode, &cannonNode}) {
            if (!*node)
                continue;
            (*node)->detachAllObjects();
            sceneManager->destroySceneNode(*node);
            *node = nullptr;
        }
        destroyTurretEntities(*this);
    }
    // The enemy's own nodes and mesh are handled by the base class even when this tank has no
    // scene manager.
    Enemy::destroyMesh();
}
