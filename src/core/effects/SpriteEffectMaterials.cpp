#include "core/effects/SpriteEffectMaterials.h"

#include "app/Log.h"
#include "core/Game.h"
#include "core/ResourceAvailability.h"
#include "core/effects/ParticleSystemAccess.h"
#include "core/effects/sfxLibraryEntry.h"
#include "core/materials/MaterialLookup.h"
#include "core/materials/MaterialTextures.h"
#include "core/materials/ShaderConstants.h"

#include <OgreMaterialManager.h>
#include <OgreParticleAffector.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreStringConverter.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

const char* const gameGroup = "GAMERSC";
const char* const extraLifeEffect = "basic_1up";

float filterScale(const Game& game) { return game.spriteScale > 1.0f ? 2.5f : 1.0f; }

// Ogre's default material stands for a template that names none.
bool namesNoMaterial(const std::string& name) { return name == "BaseWhiteNoLighting" || name == "BaseWhite"; }

// The material a template names after its picture, made from that picture;
// it takes the place of Ogre's stand-in of that name. `user` says which
// template or effect names it.
void makeTextureMaterial(const std::string& name, const std::string& user)
{
    std::string texture = name;
    // A missing picture is logged and replaced by notFound.jpg, but the material still takes the
    // requested name, so every user of that name shows the placeholder.
    if (!resourceExists(name)) {
        logLineOnce("[ERROR] can't find particle texture: " + name + ", no such material or picture, named by "
                    + user);
        texture = "notFound.jpg";
    }
    rememberAvailability(texture, true);
    const Ogre::MaterialPtr standIn = findMaterial(name);
    if (isStandInMaterial(standIn))
        Ogre::MaterialManager::getSingleton().remove(standIn);
    // The base depends on whether the picture has alpha; the clone's first unit then shows the
    // picture.
    const char* const base = pictureHasAlpha(texture) ? "particleTextureMaterial" : "particleTextureMaterialAdd";
    giveUnitTexture(unitAt(cloneTemplate(base, name, gameGroup, user), 0, 0, 0), texture);
}

// The system shows the material from the group that holds it.
void showMaterial(Ogre::ParticleSystem& system, const std::string& name)
{
    if (const Ogre::MaterialPtr material = findSharedMaterial(name))
        system.setMaterialName(name, material->getGroup());
}

void setTextureConstants(const Game& game, Ogre::Pass* pass, const Ogre::Vector2& size)
{
    setConstant(vertexConstants(pass), "textureDimensionsX", size.x);
    setConstant(vertexConstants(pass), "textureDimensionsY", size.y);
    const Ogre::GpuProgramParametersSharedPtr fragment = fragmentConstants(pass);
    setConstant(fragment, "textureDimensionsX", size.x);
    setConstant(fragment, "textureDimensionsY", size.y);
    setConstant(fragment, "filterScale", filterScale(game));
}

// A material of the materials module ("particle_" + texture) learns its
// texture's size.
void updateModuleMaterial(const Game& game, const std::string& name)
{
    Ogre::Pass* pass = passAt(findMaterial(name, gameGroup), 0, 0);
    if (!pass)
        return;
    const Ogre::TextureUnitState* unit = unitAt(pass, 0);
    // A pass without a unit is given 256 by 256; a material without a pass is left alone and not
    // remembered.
    const Ogre::Vector2 size = unit ? unitTextureSize(unit) : Ogre::Vector2(256.0f, 256.0f);
    rememberAvailability(name, true);
    setTextureConstants(game, pass, size);
}

Ogre::MaterialPtr sheetMaterial(const std::string& name, const std::string& texture)
{
    // One material per picture, reused by name: changes made through it below reach every system
    // showing that sheet.
    if (Ogre::MaterialPtr existing = findMaterial(name, gameGroup))
        return existing;
    Ogre::MaterialPtr material = cloneTemplate("Particles/Explo", name, gameGroup, "effect sheet " + texture);
    giveUnitTexture(unitAt(material, 0, 0, 0), texture);
    return material;
}

} // namespace

void applyTemplateMaterial(Game& game, Ogre::ParticleSystem& system, const std::string& libraryName)
{
    const std::string ownMaterial = system.getMaterialName();
    const bool namesNone = namesNoMaterial(ownMaterial);
    const std::string shown = namesNone ? "notFound.jpg" : ownMaterial;
    // The extra-life effect keeps its template's material; only the picture
    // made ready for it is the extra-life picture.
    const std::string texture = libraryName == extraLifeEffect ? "1up.tga" : shown;
    game.spriteEffectTextures[texture] = true;
    // A picture with no shared material gets one made; an existing one whose name starts with
    // "particle_" has its texture size constants refreshed.
    if (!findSharedMaterial(texture))
        makeTextureMaterial(texture, "effect " + libraryName);
    else if (texture.compare(0, 9, "particle_") == 0)
        updateModuleMaterial(game, texture);
    // When texture and shown are the same name, the material made above is found here and not made
    // twice. For a template naming BaseWhite, shown is notFound.jpg and the system gets 10 by 10
    // particles.
    if (!findSharedMaterial(shown))
        makeTextureMaterial(shown, "effect " + libraryName);
    showMaterial(system, shown);
    if (namesNone)
        system.setDefaultDimensions(10.0f, 10.0f);
}

void makeParticleTemplateMaterials()
{
    // Material names that nothing defines yet, with the templates naming them.
    std::map<std::string, std::vector<Ogre::ParticleSystem*>> waiting;
    auto templates = Ogre::ParticleSystemManager::getSingleton().getTemplateIterator();
    while (templates.hasMoreElements()) {
        Ogre::ParticleSystem* particleTemplate = templates.getNext();
        const std::string& name = particleTemplate->getMaterialName();
        // Ogre's default names are skipped, and grouping by name makes each missing material once,
        // logged against its first template.
        if (!namesNoMaterial(name) && !findSharedMaterial(name))
            waiting[name].push_back(particleTemplate);
    }
    for (const auto& entry : waiting) {
        const Ogre::ParticleSystem& first = *entry.second.front();
        makeTextureMaterial(entry.first, "particle template " + first.getName() + " of " + first.getOrigin());
        // The templates still hold Ogre's stand-in, which their systems would copy.
        for (Ogre::ParticleSystem* particleTemplate : entry.second)
            showMaterial(*particleTemplate, entry.first);
    }
}

void applySheetMaterial(Game& game, Ogre::ParticleSystem& system, const std::string& libraryName,
                        const sfxLibraryEntry& entry, bool isAlwaysVisible)
{
    const std::string texture = resourceExists(libraryName) ? libraryName : "notFound.jpg";
    game.spriteEffectTextures[texture] = true;
    const Ogre::MaterialPtr material = sheetMaterial("animatedParticle_" + texture, texture);
    Ogre::Pass* pass = passAt(material, 0, 0);
    if (!pass)
        return;
    // Depth check is turned off on the shared material, so it holds for every system showing this
    // sheet.
    if (isAlwaysVisible)
        material->setDepthCheckEnabled(false);
    const Ogre::TextureUnitState* unit = unitAt(pass, 0);
    const Ogre::Vector2 size = unit ? unitTextureSize(unit) : Ogre::Vector2::ZERO;
    const float width = safeDivisor(size.x, 1.0f, 1.0f, "sprite sheet texture width");
    const float height = safeDivisor(size.y, 1.0f, 1.0f, "sprite sheet texture height");
    const float across = safeDivisor(entry.columnsRows.x, 1.0f, 1.0f, "sprite sheet columns");
    const float down = safeDivisor(entry.columnsRows.y, 1.0f, 1.0f, "sprite sheet rows");
    const float duration =
        safeDivisor(entry.duration, std::numeric_limits<float>::min(), 1.0f, "sprite sheet duration");
    // With a 512 by 256 sheet of 4 columns and 2 rows lasting 2 seconds, each tile is 128 by 128
    // and ratio is 1, so the defaults below are 16 by 16, speed is 8 / 2 = 4 tiles a second, the
    // fade is -0.5 and each particle lives 2 seconds.
    const float tileWidth = width / across;
    const float tileHeight = height / down;
    const float ratio = tileWidth / tileHeight;

    system.setMaterialName(material->getName(), Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    const Ogre::GpuProgramParametersSharedPtr vertex = vertexConstants(pass);
    setConstant(vertex, "numTilesU", across);
    setConstant(vertex, "numTilesV", down);
    setConstant(vertex, "isLooping", entry.isLooping ? 1.0f : 0.0f);
    setTextureConstants(game, pass, Ogre::Vector2(width, height));

    const float a = tileWidth * 0.125f;
    const float b = tileHeight * 0.125f;
    // The defaults are an eighth of a tile with the shorter side shrunk once more by the ratio: a
    // 64 by 128 tile (ratio 0.5) gives 4 by 16, a 128 by 64 tile (ratio 2) gives 16 by 4.
    if (ratio < 1.0f)
        system.setDefaultDimensions(ratio * a, b);
    else
        system.setDefaultDimensions(a, b / ratio);
    setConstant(vertex, "speed", std::floor(across * down) / duration);
    if (Ogre::ParticleAffector* fader = affectorAt(&system, 0))
        fader->setParameter("alpha", Ogre::StringConverter::toString(-1.0f / duration, 6));
    if (Ogre::ParticleEmitter* emitter = emitterAt(&system, 0))
        emitter->setTimeToLive(entry.isLooping ? 10000000.0f : duration);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
}
