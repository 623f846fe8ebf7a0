#include "app/ScriptMending.h"

#include "app/FontCodePoints.h"
#include "app/ParticleParameters.h"

#include <OgreStringConverter.h>

#include <string>
#include <vector>

namespace {

// The deepest an overlay may be drawn: the engine asserts on a depth above
// it (Overlay::setZOrder), and its overlay translator saturates a larger
// number at 65535 rather than wrapping it. A number that is not a whole
// number of that range is held within it too.
const int deepestOverlay = 650;

bool isOverlayClass(const std::string& cls)
{
    return cls == "overlay" || cls == "overlay_element" || cls == "element" || cls == "container";
}

void addError(Ogre::ScriptCompiler* compiler, const Ogre::AbstractNode& node, const std::string& message)
{
    compiler->addError(Ogre::ScriptCompiler::CE_INVALIDPARAMETERS, node.file, static_cast<int>(node.line), message);
}

void holdDepth(Ogre::ScriptCompiler* compiler, const Ogre::PropertyAbstractNode& property)
{
    // Read as the engine reads it: an unsigned number of any base, cut to 32
    // bits, whatever follows it ignored; a negative one wraps to the top.
    auto* depth = dynamic_cast<Ogre::AtomAbstractNode*>(property.values.front().get());
    Ogre::uint32 value = 0;
    if (!depth || !Ogre::StringConverter::parse(depth->value, value) || value <= deepestOverlay)
        return;
    const int held = depth->value.front() == '-' ? 0 : deepestOverlay;
    addError(compiler, property,
             "zorder " + depth->value + " outside 0 to " + std::to_string(deepestOverlay) + ", drawn at "
                 + std::to_string(held));
    depth->value = std::to_string(held);
}

bool isParticleClass(const std::string& cls)
{
    return cls == "particle_system" || cls == "emitter" || cls == "affector";
}

// A property's words, as the script gives them.
std::vector<Ogre::AtomAbstractNode*> atomsOf(const Ogre::PropertyAbstractNode& property)
{
    std::vector<Ogre::AtomAbstractNode*> atoms;
    for (const Ogre::AbstractNodePtr& value : property.values)
        if (auto* atom = dynamic_cast<Ogre::AtomAbstractNode*>(value.get()))
            atoms.push_back(atom);
    return atoms;
}

std::vector<std::string> textsOf(const std::vector<Ogre::AtomAbstractNode*>& atoms)
{
    std::vector<std::string> texts;
    for (const Ogre::AtomAbstractNode* atom : atoms)
        texts.push_back(atom->value);
    return texts;
}

// The words as the particle translator hands them to the object: one text,
// the words apart by a space.
std::string joined(const std::vector<std::string>& texts)
{
    std::string text;
    for (const std::string& word : texts)
        text += text.empty() ? word : " " + word;
    return text;
}

// An emitter's or affector's type: the word after its kind, which Ogre keeps
// as the object's value when the object has no name.
std::string particleObjectType(const Ogre::ObjectAbstractNode& object)
{
    const auto* type =
        object.values.empty() ? nullptr : dynamic_cast<const Ogre::AtomAbstractNode*>(object.values.front().get());
    return !object.name.empty() || !type ? object.name : type->value;
}

// The particle template an emitter or affector object stands in, or the
// system's own, with the object's kind and type: "particle template
// Embers, emitter Ring".
std::string particleObjectName(const Ogre::ObjectAbstractNode& object)
{
    if (object.cls == "particle_system")
        return "particle template " + object.name;
    const auto* system = dynamic_cast<const Ogre::ObjectAbstractNode*>(object.parent);
    return "particle template " + (system ? system->name : std::string()) + ", " + object.cls + " "
           + particleObjectType(object);
}

// A number Ogre's particle objects cannot take is left out, so that the
// object keeps its own value (false); a count or rate above the limit is
// held there.
bool mendParticleParameter(Ogre::ScriptCompiler* compiler, const Ogre::ObjectAbstractNode& object,
                           const Ogre::PropertyAbstractNode& property)
{
    const std::vector<Ogre::AtomAbstractNode*> words = atomsOf(property);
    const std::vector<std::string> texts = textsOf(words);
    const ParticleParameterCheck check = checkParticleParameter(property.name, texts);
    const std::string said = particleObjectName(object) + ": " + property.name + " " + joined(texts);
    if (check.outcome == ParticleParameterCheck::Outcome::unusable) {
        addError(compiler, property, said + " unusable, " + check.requirement + " needed, left out");
        return false;
    }
    if (check.outcome == ParticleParameterCheck::Outcome::heldAtLimit) {
        addError(compiler, property, said + " over the limit of " + check.heldValue + ", held there");
        for (Ogre::AtomAbstractNode* word : words)
            word->value = check.heldValue;
    }
    return true;
}

void mendParticleParameters(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    for (auto child = object.children.begin(); child != object.children.end();) {
        const auto* property = dynamic_cast<const Ogre::PropertyAbstractNode*>(child->get());
        if (property && !mendParticleParameter(compiler, object, *property))
            child = object.children.erase(child);
        else
            ++child;
    }
}

// A property left without a value (a variable never set goes with its
// word): the engine's translators read its first value all the same.
void leaveOutPropertiesWithoutValue(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    for (auto child = object.children.begin(); child != object.children.end();) {
        const auto* property = dynamic_cast<const Ogre::PropertyAbstractNode*>(child->get());
        if (property && property->values.empty()) {
            addError(compiler, *property, property->name + " without a value, left out");
            child = object.children.erase(child);
        } else {
            ++child;
        }
    }
}

// The overlay translators build every object inside theirs themselves, as an
// element whatever its class.
void mendWithInnerObjects(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    leaveOutPropertiesWithoutValue(compiler, object);
    for (const Ogre::AbstractNodePtr& child : object.children) {
        const auto* property = dynamic_cast<const Ogre::PropertyAbstractNode*>(child.get());
        if (property && object.cls == "overlay" && property->name == "zorder")
            holdDepth(compiler, *property);
        if (auto* inner = dynamic_cast<Ogre::ObjectAbstractNode*>(child.get()))
            mendWithInnerObjects(compiler, *inner);
    }
}

} // namespace

void mendScriptObject(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    if (isOverlayClass(object.cls))
        mendWithInnerObjects(compiler, object);
    else
        leaveOutPropertiesWithoutValue(compiler, object);
    if (isParticleClass(object.cls))
        mendParticleParameters(compiler, object);
    mendFontCodePoints(compiler, object);
}
