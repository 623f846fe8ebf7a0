#include "app/EngineObjectMending.h"

#include "app/CompositorBudget.h"
#include "core/materials/MaterialTextures.h"

#include <OgreCompositionPass.h>
#include <OgreCompositionTargetPass.h>
#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorManager.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreParticleAffector.h>
#include <OgreParticleSystem.h>
#include <OgreStringConverter.h>
#include <OgreTechnique.h>
#include <OgreVector.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An animated texture names one texture a frame: as many as a list of the
// game's files may hold.
constexpr float mostAnimationFrames = 10000.0f;

void addError(Ogre::ScriptCompiler* compiler, const Ogre::AbstractNode& node, const std::string& message)
{
    compiler->addError(Ogre::ScriptCompiler::CE_INVALIDPARAMETERS, node.file, static_cast<int>(node.line), message);
}

std::string atomText(const Ogre::AbstractNodePtr& value)
{
    const auto* atom = dynamic_cast<const Ogre::AtomAbstractNode*>(value.get());
    return atom ? atom->value : std::string();
}

// The shortest an animation may take, once round: the engine's animation
// controller takes a frame's time off its clock one whole animation at a
// time, so that a frame of a second takes 1000 turns of it, and a duration
// too small to change the clock when taken off turns it for ever. A duration
// of 0 shows the frames only as they are chosen, and is kept.
constexpr float shortestAnimation = 0.001f;

// What is wrong with an animated texture's values, or nothing. The short form
// names a base, a count of frames and a duration, and the engine reads no
// word after these; the long form each frame and a duration last. It tells
// them apart by whether the second word is a number. Ogre reports a value
// that is no number itself.
std::string animationFault(const Ogre::PropertyAbstractNode& property)
{
    if (property.values.size() < 3)
        return {};
    const std::string count = atomText(*std::next(property.values.begin()));
    const bool isShortForm = Ogre::StringConverter::isNumber(count);
    const std::string duration = atomText(isShortForm ? *std::next(property.values.begin(), 2) : property.values.back());
    const Ogre::Real frames = Ogre::StringConverter::parseReal(count);
    if (isShortForm && !(frames >= 1.0f && frames <= mostAnimationFrames))
        return "anim_texture of " + count + " frames, not 1 to " + std::to_string(int(mostAnimationFrames));
    const Ogre::Real seconds = Ogre::StringConverter::parseReal(duration);
    if (!std::isfinite(seconds) || seconds < 0.0f || (seconds > 0.0f && seconds < shortestAnimation))
        return "anim_texture of a duration of " + duration + " seconds, not 0 or from "
               + Ogre::StringConverter::toString(shortestAnimation);
    return {};
}

// The first texture of the compositor that no renderer makes, as a fault.
std::string unmakeableTexture(Ogre::Compositor& compositor, const Ogre::Vector2& target)
{
    for (unsigned short i = 0; i < compositor.getNumTechniques(); ++i)
        for (const auto* texture : compositor.getTechnique(i)->getTextureDefinitions()) {
            const float width = textureSide(texture->width, texture->widthFactor, target.x);
            const float height = textureSide(texture->height, texture->heightFactor, target.y);
            if (!isMakeableSide(width) || !isMakeableSide(height))
                return "its texture " + texture->name + " of " + Ogre::StringConverter::toString(width) + " x "
                       + Ogre::StringConverter::toString(height) + " pixels on a " + Ogre::StringConverter::toString(target.x)
                       + " x " + Ogre::StringConverter::toString(target.y) + " screen can't be made";
        }
    return {};
}

// A texture that refers to one of its own compositor: Ogre throws when the
// compositor is switched on, in play.
std::string referenceToItself(Ogre::Compositor& compositor)
{
    for (unsigned short i = 0; i < compositor.getNumTechniques(); ++i)
        for (const auto* texture : compositor.getTechnique(i)->getTextureDefinitions())
            if (!texture->refCompName.empty() && texture->refCompName == compositor.getName())
                return "its texture " + texture->name + " refers to its own " + texture->refTexName;
    return {};
}

// The first texture a target or a pass input of the compositor names that its
// technique does not define: Ogre throws when the chain is first drawn. Only
// the output target and an unused input name none.
std::string unknownTextureIn(Ogre::CompositionTechnique& technique, const Ogre::CompositionTargetPass& target)
{
    auto isKnown = [&technique](const std::string& name) {
        return name.empty() || technique.getTextureDefinition(name);
    };
    const bool isOutput = &target == technique.getOutputTargetPass();
    if (!isOutput && target.getOutputName().empty())
        return "its target names no texture";
    if (!isKnown(target.getOutputName()))
        return "its target names a texture " + target.getOutputName() + " it does not define";
    for (const Ogre::CompositionPass* pass : target.getPasses())
        for (std::size_t input = 0; input < pass->getNumInputs(); ++input)
            if (!isKnown(pass->getInput(input).name))
                return "a pass takes a texture " + pass->getInput(input).name + " it does not define";
    return {};
}

// The technique's target passes, its output's last.
std::vector<Ogre::CompositionTargetPass*> targetsOf(Ogre::CompositionTechnique& technique)
{
    std::vector<Ogre::CompositionTargetPass*> targets = technique.getTargetPasses();
    targets.push_back(technique.getOutputTargetPass());
    return targets;
}

std::string unknownTexture(Ogre::Compositor& compositor)
{
    for (unsigned short i = 0; i < compositor.getNumTechniques(); ++i) {
        Ogre::CompositionTechnique* technique = compositor.getTechnique(i);
        for (const Ogre::CompositionTargetPass* target : targetsOf(*technique)) {
            const std::string fault = unknownTextureIn(*technique, *target);
            if (!fault.empty())
                return fault;
        }
    }
    return {};
}

std::string textureBudgetFault(Ogre::Compositor& compositor, const Ogre::Vector2& target)
{
    const std::uint64_t bytes = compositorBytes(compositor, target);
    if (bytes <= compositorChainBytes)
        return {};
    return "its textures would take " + std::to_string(bytes >> 20) + " MB, over "
           + std::to_string(compositorChainBytes >> 20) + " MB";
}

// Why the compositor can't be used, or nothing.
std::string compositorFault(Ogre::Compositor& compositor)
{
    const Ogre::Vector2 target = largestTargetSize();
    std::string fault = unmakeableTexture(compositor, target);
    if (fault.empty())
        fault = referenceToItself(compositor);
    if (fault.empty())
        fault = unknownTexture(compositor);
    if (fault.empty())
        fault = textureBudgetFault(compositor, target);
    return fault;
}

// A technique draws its object once a pass: a thousand passes on the sky
// freeze the picture, where real materials use a handful. A compositor
// draws the screen once a pass of each of its targets.
constexpr std::size_t mostPasses = 32;

// Leaves out the entries of a list past mostPasses, named as "owner of
// count kind"; remove takes an entry's index.
void keepMostPasses(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object, const std::string& owner,
                    std::size_t count, const char* kind, const std::function<void(std::size_t)>& remove)
{
    if (count <= mostPasses)
        return;
    addError(compiler, object, owner + " of " + std::to_string(count) + " " + kind + ", those past "
                                   + std::to_string(mostPasses) + " left out");
    for (std::size_t entry = count; entry-- > mostPasses;)
        remove(entry);
}

void dropCompositorPassesPastTheLimit(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object,
                                      Ogre::Compositor& compositor)
{
    const std::string owner = "compositor " + object.name + ": a";
    for (std::size_t t = 0; t < compositor.getNumTechniques(); ++t) {
        Ogre::CompositionTechnique* technique = compositor.getTechnique(t);
        keepMostPasses(compiler, object, owner + " technique", technique->getTargetPasses().size(), "target passes",
                       [technique](std::size_t i) { technique->removeTargetPass(i); });
        for (Ogre::CompositionTargetPass* target : targetsOf(*technique))
            keepMostPasses(compiler, object, owner + " target", target->getPasses().size(), "passes",
                           [target](std::size_t i) { target->removePass(i); });
    }
}

void mendCompositor(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object)
{
    Ogre::Compositor* const* compositor = Ogre::any_cast<Ogre::Compositor*>(&object.context);
    if (!compositor || !*compositor)
        return;
    const std::string fault = compositorFault(**compositor);
    if (fault.empty()) {
        dropCompositorPassesPastTheLimit(compiler, object, **compositor);
        return;
    }
    addError(compiler, object, "compositor " + object.name + " left out, " + fault);
    Ogre::CompositorManager::getSingleton().remove((*compositor)->getHandle());
}

void dropPassesPastTheLimit(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object)
{
    Ogre::Material* const* material = Ogre::any_cast<Ogre::Material*>(&object.context);
    if (!material || !*material)
        return;
    for (Ogre::Technique* technique : (*material)->getTechniques())
        keepMostPasses(compiler, object, "material " + object.name + ": a technique", technique->getPasses().size(),
                       "passes", [technique](std::size_t i) { technique->removePass(static_cast<unsigned short>(i)); });
}

// A material is drawn with a technique's first pass, and an overlay panel
// takes its material's first technique without asking: a technique of no
// pass (misspelt, or left empty) ends the program where the panel is drawn.
// Such techniques go; a material left with none is left out.
void dropTechniquesWithoutPasses(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object)
{
    Ogre::Material* const* material = Ogre::any_cast<Ogre::Material*>(&object.context);
    if (!material || !*material)
        return;
    for (unsigned short technique = (*material)->getNumTechniques(); technique-- > 0;)
        if ((*material)->getTechnique(technique)->getNumPasses() == 0)
            (*material)->removeTechnique(technique);
    if ((*material)->getNumTechniques() > 0)
        return;
    addError(compiler, object, "material " + object.name + " left out, no technique of it has a pass");
    Ogre::MaterialManager::getSingleton().remove((*material)->getHandle());
}

// Why the picture cannot be read as a ColourImage affector reads it, or
// nothing.
std::string pictureFault(const std::string& name, const std::string& group)
{
    try {
        Ogre::Image picture;
        picture.load(name, group);
        return Ogre::PixelUtil::isAccessible(picture.getFormat()) ? std::string() : "its pixels are compressed";
    } catch (const Ogre::Exception& e) {
        return e.getDescription();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A ColourImage affector reads its picture when its first particle is made,
// in play, and throws there when it cannot: it shows the stand-in's picture
// instead, or is left out when that one cannot be read either.
void standInColourPictures(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object)
{
    Ogre::ParticleSystem* const* system = Ogre::any_cast<Ogre::ParticleSystem*>(&object.context);
    if (!system || !*system)
        return;
    const std::string& group = (*system)->getResourceGroupName();
    for (unsigned short i = (*system)->getNumAffectors(); i-- > 0;) {
        Ogre::ParticleAffector* affector = (*system)->getAffector(i);
        const std::string picture = affector->getType() == "ColourImage" ? affector->getParameter("image") : "";
        const std::string fault = affector->getType() == "ColourImage" ? pictureFault(picture, group) : "";
        if (fault.empty())
            continue;
        const bool isStandIn = pictureFault(standInTexture, group).empty();
        if (isStandIn)
            affector->setParameter("image", standInTexture);
        else
            (*system)->removeAffector(i);
        addError(compiler, object,
                 "ColourImage picture " + picture + " can't be read, "
                     + (isStandIn ? std::string(standInTexture) + " shown instead: " : "affector left out: ") + fault);
    }
}

} // namespace

void mendTextureUnitObject(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    if (object.cls != "texture_unit")
        return;
    for (auto child = object.children.begin(); child != object.children.end();) {
        const auto* property = dynamic_cast<const Ogre::PropertyAbstractNode*>(child->get());
        const std::string fault = property && property->name == "anim_texture" ? animationFault(*property) : "";
        if (fault.empty()) {
            ++child;
            continue;
        }
        addError(compiler, *property, fault + ", left out");
        child = object.children.erase(child);
    }
}

void checkBuiltEngineObject(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object)
{
    if (object.cls == "compositor")
        mendCompositor(compiler, object);
    if (object.cls == "particle_system")
        standInColourPictures(compiler, object);
    if (object.cls == "material") {
        dropPassesPastTheLimit(compiler, object);
        dropTechniquesWithoutPasses(compiler, object);
    }
}
