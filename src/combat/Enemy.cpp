// The enemy as an object: its defaults, copies, the replacement of its owned
// parts by a definition's, and its place in the scene.
#include "combat/Enemy.h"

#include "app/AudioService.h"
#include "combat/EnemyGunList.h"
#include "combat/Wave.h"
#include "combat/Weapon.h"
#include "combat/rotor.h"
#include "core/Game.h"
#include "core/effects/ParticleSystemAccess.h"
#include "play/EnemyReferences.h"
#include "play/Level.h"
#include "world/Obb.h"
#include "world/PathFollower.h"
#include "world/RenderQueueGroups.h"
#include "world/sfxDefinition.h"

#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

// When the scene has a camera of this name, it becomes playCamera and is handed to the path
// follower.
const char* const playCameraName = "PlayCam";

// The sound options of the start sound: from the sounds bank, cached.
constexpr bool startSoundIs3D = false;
// Cached means the start sound stays in the sound table under its name, so later placements of
// enemies with the same start sound find it there.
constexpr bool startSoundUncached = false;
constexpr bool startSoundFromPauseBank = false;

// A tank's first gun of each set fires from the cannon's muzzle.
void copyWeapons(Enemy& enemy, const Enemy& definition, bool dataOnly)
{
    // The enemy's own guns are deleted first, then each set is rebuilt from new copies of the
    // definition's weapons. With dataOnly, the copies are neither initialised on a node nor reset.
    deleteGuns(enemy);
    enemy.weaponSets.resize(definition.weaponSets.size());
    enemy.weaponSetNames = definition.weaponSetNames;
    for (std::size_t set = 0; set < definition.weaponSets.size(); ++set)
        for (const Weapon* source : definition.weaponSets[set]) {
            auto* weapon = new Weapon(*source);
            weapon->sceneManager = enemy.sceneManager;
            if (!dataOnly) {
                // A set is still empty only while its first gun is being copied, so only that gun
                // can go on the muzzle. A tank without a muzzle node puts every gun on the body
                // node.
                const bool isOnMuzzle = enemy.isTank && enemy.weaponSets[set].empty() && enemy.muzzleNode;
                weapon->init(&enemy, enemy.level, isOnMuzzle ? enemy.muzzleNode : enemy.bodyNode, enemy.sceneManager);
                weapon->reset();
            }
            weapon->createEffects(weapon->definition, dataOnly);
            enemy.weaponSets[set].push_back(weapon);
        }
}

void copyOutlines(Enemy& enemy, const Enemy& definition, bool dataOnly)
{
    // Old outlines are deleted before the copies go in. A live copy is bound through the scene
    // manager to the mesh node and then initialised.
    for (Obb* outline : enemy.outlines)
        delete outline;
    enemy.outlines.clear();
    for (const Obb* source : definition.outlines) {
        auto* outline = new Obb(*source);
        if (!dataOnly) {
            outline->bindCamera(enemy.sceneManager, enemy.meshNode);
            outline->init();
        }
        enemy.outlines.push_back(outline);
    }
}

// The effects of a live enemy wait, silent, until it becomes alive.
void copyEffects(Enemy& enemy, const Enemy& definition, bool dataOnly)
{
    // Effects are rebuilt from copies too. A live copy takes the enemy's scene manager and layer
    // before its visuals are built on the body node.
    for (sfxDefinition* effect : enemy.sfxs)
        delete effect;
    enemy.sfxs.clear();
    for (const sfxDefinition* source : definition.sfxs) {
        auto* effect = new sfxDefinition(*source);
        if (!dataOnly) {
            effect->sceneManager = enemy.sceneManager;
            effect->layer = enemy.layer;
            effect->createVisuals(enemy.bodyNode);
            setFirstEmitterEnabled(effect->particleSystem, false);
        }
        enemy.sfxs.push_back(effect);
    }
}

// Root, main, heading, offset, spin, body and mesh nodes, each under the
// one before, all at the origin.
void buildNodeChain(Enemy& enemy)
{
    // Needs parentNode set, which placeInScene does just before. headingNode and sceneNode are the
    // nodes later handed to the path follower, and bodyNode takes the start orientation and
    // carries the guns and effects.
    enemy.rootNode = enemy.parentNode->createChildSceneNode();
    enemy.sceneNode = enemy.rootNode->createChildSceneNode();
    enemy.headingNode = enemy.sceneNode->createChildSceneNode();
    enemy.offsetNode = enemy.headingNode->createChildSceneNode();
    enemy.spinNode = enemy.offsetNode->createChildSceneNode();
    enemy.bodyNode = enemy.spinNode->createChildSceneNode();
    enemy.meshNode = enemy.bodyNode->createChildSceneNode();
}

} // namespace

Enemy::Enemy()
{
    // Defaults come first and the runtime counters second, so every new enemy starts inactive with
    // an empty history.
    setDefaults();
    resetRuntimeState();
}

// A copy takes the source's identity, placement, definition fields, scene manager, wave, waypoints
// and members. Its guns, outlines, rotors, effects, path follower and nodes are not copied here;
// setupFromDefinition and placeInScene provide them. Life starts full, and the level is read from
// the Game that setDefaults fetched, not from the source.
Enemy::Enemy(const Enemy& source) : Enemy()
{
    name = source.name;
    waveName = source.waveName;
    screenName = source.screenName;
    thumbnail = source.thumbnail;
    parentNode = source.parentNode;
    layerId = source.layerId;
    layer = source.layer;
    priority = source.priority;
    isLayered = source.isLayered;
    isCastShadows = source.isCastShadows;
    savedPosition = source.savedPosition;
    placedPosition = source.placedPosition;
    savedOrientation = source.savedOrientation;
    copyDefinitionFields(source);
    sceneManager = source.sceneManager;
    wave = source.wave;
    waypoints = source.waypoints;
    members = source.members;
    visualsBuiltHook = source.visualsBuiltHook;
    currentLife = previousLife = life;
    level = game ? game->level : nullptr;
}

// What destroyGraphics left (a definition's parts, which have no scene
// objects) goes with the enemy, once nothing in play points to it.
Enemy::~Enemy()
{
    forgetEnemy(*this);
    for (Obb* outline : outlines)
        delete outline;
    deleteGuns(*this);
    for (rotor* part : rotors)
        delete part;
    for (sfxDefinition* effect : sfxs)
        delete effect;
    // The path follower belongs to the enemy as well; placeInScene creates it.
    delete pathFollower;
}

entity* Enemy::clone() const
{
    // Returns a new Enemy made by the copy constructor, for the caller to own.
    return new Enemy(*this);
}

// Fetches the Game singleton, which the copy constructor reads for the level, and clears the names
// and both sprite materials.
void Enemy::setDefaults()
{
    // The fields' own initialisers hold the enemy's defaults.
    game = Game::getSingletonPtr();
    name.clear();
    waveName.clear();
    bodySpriteMaterial.reset();
    tailSpriteMaterial.reset();
}

void Enemy::resetRuntimeState()
{
    // Zeroes everything that play changes over an enemy's life: inactive, no history, weapon set
    // 0, and no weapon-set waypoint passed yet (-1).
    status = statusInactive;
    lifeTime = aliveTime = 0.0;
    deathTimer = offScreenTime = 0.0f;
    wasSeen = 0;
    hitFlashTimer = 0.0f;
    explosionCooldown = 0.0f;
    laserHitCooldown = contactHitCooldown = 0.0;
    trackDistance = 0.0f;
    trackLength = 0.0;
    timeAfterDestruction = 0.0;
    invincibilityTimer = 0.0;
    currentWeaponSet = 0;
    onScreenTestPhase = 0;
    isInPlayCamera = 0;
    lastWeaponSetWaypoint = -1;
    // Unlike the other flags here, this one starts at 1.
    isOutsideInvincibilityLimits = 1;
    keepSpriteAnimation = 0;
    history.clear();
}

// The timing of a snake's death (segmentDeathInterval, extraDeathTime) is
// not copied: copies keep their own.
void Enemy::copyDefinitionFields(const Enemy& source)
{
    // Copies only the data a definition gives; its owned parts are copied in setupFromDefinition.
    // timeAfterDestruction is copied here, after resetRuntimeState zeroed it in the constructor.
    isTank = source.isTank;
    life = source.life;
    score = source.score;
    scoreWhenHit = source.scoreWhenHit;
    damage = source.damage;
    isAllOutlinesInvincible = source.isAllOutlinesInvincible;
    hasInvincibleOutline = source.hasInvincibleOutline;
    isCollideWPlayer = source.isCollideWPlayer;
    isCollideWBullets = source.isCollideWBullets;
    isCollideWEnemyBullets = source.isCollideWEnemyBullets;
    isGround = source.isGround;
    destructionTime = source.destructionTime;
    spawnDelay = source.spawnDelay;
    AnimRot = source.AnimRot;
    sinSpeed = source.sinSpeed;
    sindistance = source.sindistance;
    isKeepFormation = source.isKeepFormation;
    isBigLifebar = source.isBigLifebar;
    symmetry = source.symmetry;
    isSteering = source.isSteering;
    isDeathCancelsBullets = source.isDeathCancelsBullets;
    isHidden = source.isHidden;
    isDontFireIfNearPlayer = source.isDontFireIfNearPlayer;
    dontFireRadius = source.dontFireRadius;
    deathTranslation = source.deathTranslation;
    deathRotation = source.deathRotation;
    timeAfterDestruction = source.timeAfterDestruction;
    isSnake = source.isSnake;
    snakeNumber = source.snakeNumber;
    snakeDistance = source.snakeDistance;
    isSnakeHeadInvincible = source.isSnakeHeadInvincible;
    isSnakeTailInvincible = source.isSnakeTailInvincible;
    isSnakeBodyInvincible = source.isSnakeBodyInvincible;
    WP_GlobalSpeedMult = source.WP_GlobalSpeedMult;
}

// Guns and outlines are replaced first, the old rotor meshes destroyed before their rotors are
// deleted, then rotors and effects are copied. A live setup binds parts to bodyNode, muzzleNode
// and meshNode, so it relies on the node chain from placeInScene. With dataOnly nothing is built
// in the scene.
void Enemy::setupFromDefinition(const Enemy& definition, bool dataOnly)
{
    copyWeapons(*this, definition, dataOnly);
    copyOutlines(*this, definition, dataOnly);
    destroyRotorMeshes();
    for (rotor* part : rotors)
        delete part;
    rotors.clear();
    for (const rotor* part : definition.rotors)
        rotors.push_back(new rotor(*part));
    copyEffects(*this, definition, dataOnly);
    if (dataOnly)
        return;
    createRotorMeshes();
    createWeaponEffects();
}

void Enemy::placeInScene(Ogre::SceneNode* parent, const Ogre::Quaternion& startOrientation, Level* newLevel,
                         Ogre::SceneManager* scene)
{
    // An explicit scene manager wins over the level's. With neither, only the level is taken and
    // nothing is built.
    sceneManager = scene ? scene : (newLevel ? newLevel->sceneManager : nullptr);
    level = newLevel;
    if (!sceneManager)
        return;
    // A second placement destroys the first one's mesh before a new node chain is built.
    if (rootNode)
        destroyMesh();
    playCamera = sceneManager->hasCamera(playCameraName) ? sceneManager->getCamera(playCameraName) : nullptr;
    currentLife = previousLife = life;
    orientation = startOrientation;
    // Without a parent, the chain hangs off the scene's root node.
    parentNode = parent ? parent : sceneManager->getRootSceneNode();
    buildNodeChain(*this);
    loadMesh();
    // A wave sprite marks the enemy as layered; otherwise its movable object goes into the
    // unlayered render queue group.
    const bool hasSprite = wave && !wave->spriteName.empty();
    if (hasSprite)
        isLayered = 1;
    else if (movableObject)
        movableObject->setRenderQueueGroup(unlayeredRenderQueueGroup);
    sceneNode->setPosition(Ogre::Vector3::ZERO);
    bodyNode->setOrientation(orientation);
    createStartParticles();
    // The start sound is only loaded here, not played.
    if (wave)
        loadSound(wave->startSoundName, false, startSoundIs3D, startSoundUncached, startSoundFromPauseBank);
    // A steering enemy gets no path follower, and one that already has a follower keeps it.
    if (!isSteering && !pathFollower) {
        pathFollower = new PathFollower();
        pathFollower->init(sceneManager, level, playCamera, waypoints, headingNode, sceneNode);
        pathFollower->speedMult = WP_GlobalSpeedMult;
        pathFollower->owner = this;
    }
    // Updates the derived transforms of the scene node and its children now, so they are current
    // right after placement.
    sceneNode->_update(true, false);
}
