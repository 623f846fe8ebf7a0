/*
 * Builds the parts a record owns from its attributes and child elements: an optional effect, a
 * rotor, and its weapon sets. Each part is made with new and handed back by raw pointer or stored
 * in the caller's vectors, so releasing them is up to whoever keeps them. Weapon sets are filled
 * in file order, and the caller's bind callback runs on each gun after readWeapon has read it.
 */
#include "data/OwnedPartsReader.h"

#include "combat/Weapon.h"
#include "combat/rotor.h"
#include "data/WeaponReader.h"
#include "world/sfxDefinition.h"

#include <string>

namespace {

constexpr Need optional = Need::optional;
constexpr Need required = Need::required;

// The editor's word for an effect slot left empty.
const char* const unsetEffectName = "none";
const char* const effectDefinitionName = "SFXDefinition";

} // namespace

sfxDefinition* readOwnedEffect(const SectionValues& values)
{
    const std::string effectName = values.text("sfxName", required, "");
    // An empty or "none" name means the slot is unset: no object is made, and callers receive
    // null.
    if (effectName.empty() || effectName == unsetEffectName)
        return nullptr;
    auto* effect = new sfxDefinition(effectDefinitionName);
    effect->sfxName = effectName;
    // flag yields 0 or 1, so the comparison turns it into a bool.
    effect->sfxBehavior = values.flag("sfxBehavior", required, 0) != 0;
    effect->isOnTop = values.flag("isOnTop", optional, 0) != 0;
    effect->position = values.vector("sfxPosition", required, Ogre::Vector3::ZERO);
    // turn maps a zero or non-finite quaternion to the identity.
    effect->orientation = values.turn("sfxOrientation", required);
    // The effect stretches along x only.
    effect->scale = Ogre::Vector3(values.size("sfxScale", required, 1.0f), 1.0f, 1.0f);
    return effect;
}

rotor* readOwnedRotor(const SectionValues& values, const char* orientationAttribute)
{
    auto* part = new rotor();
    part->meshName = values.text("meshName", required, "");
    part->rotationSpeed = values.real("rotationSpeed", required, 0.0f);
    part->pos = values.vector("pos", required, Ogre::Vector3::ZERO);
    // The attribute holding the rotation is chosen by the caller, so records that store it under
    // different names can share this reader.
    part->rot = values.vector(orientationAttribute, required, Ogre::Vector3::ZERO);
    part->sca = values.scaleFactor("sca", required, 1.0f);
    return part;
}

void readWeaponSets(const XmlNode& element, std::vector<std::vector<Weapon*>>& sets,
                    std::vector<std::string>& setNames, const std::function<void(Weapon& gun)>& bind)
{
    // Sets already present are appended to, not replaced. If sets holds 2 entries and the element
    // has one WEAPONSET, its guns join sets[0] and sets[1] is left as it was.
    std::size_t setIndex = 0;
    for (const XmlNode* setElement : childElements(element, "WEAPONSET")) {
        // A name is appended for every WEAPONSET element, whether or not its set already existed.
        setNames.push_back(SectionValues(setElement).text("name", required, ""));
        if (sets.size() <= setIndex)
            sets.resize(setIndex + 1);
        std::vector<Weapon*>& set = sets[setIndex++];
        for (const XmlNode* gunElement : childElements(*setElement, "weapon")) {
            auto* weapon = new Weapon();
            // The gun joins the set before it is read; bind sees the values readWeapon wrote.
            set.push_back(weapon);
            readWeapon(*gunElement, *weapon);
            bind(*weapon);
        }
    }
}
