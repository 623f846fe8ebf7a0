// Font code point ranges held within Unicode and a total of glyphs.
#include "app/FontCodePoints.h"

#include <OgreStringConverter.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The last code point Unicode defines.
constexpr std::uint64_t lastCodePoint = 0x10FFFF;

// A range as Ogre reads it, "first-last", or nothing when it is none.
bool parseRange(const std::string& text, std::uint64_t& first, std::uint64_t& last)
{
    const std::size_t dash = text.find('-');
    unsigned long long from = 0; // as Ogre reads a code point, though in 64 bits
    unsigned long long to = 0;
    if (dash == std::string::npos || !Ogre::StringConverter::parse(text.substr(0, dash), from)
        || !Ogre::StringConverter::parse(text.substr(dash + 1), to))
        return false;
    first = from;
    last = to;
    return true;
}

// The words of the ranges, each written again as held: within Unicode, all
// together within the glyphs a font renders (a range past them is left
// out). A word that is no range is left out too, as Ogre would read it as
// some other one. Whether any range changed.
bool holdRanges(Ogre::PropertyAbstractNode& property)
{
    std::uint64_t glyphsLeft = mostFontGlyphs;
    bool changed = false;
    for (auto value = property.values.begin(); value != property.values.end();) {
        auto* atom = dynamic_cast<Ogre::AtomAbstractNode*>(value->get());
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const bool isRange = atom && parseRange(atom->value, first, last) && first <= last;
        const std::uint64_t heldFirst = std::min(first, lastCodePoint);
        const std::uint64_t heldLast = std::min({last, lastCodePoint, heldFirst + glyphsLeft - 1});
        if (!isRange || glyphsLeft == 0 || heldFirst > heldLast) {
            value = property.values.erase(value);
            changed = true;
            continue;
        }
        glyphsLeft -= heldLast - heldFirst + 1;
        changed = changed || heldFirst != first || heldLast != last;
        atom->value = std::to_string(heldFirst) + "-" + std::to_string(heldLast);
        ++value;
    }
    return changed;
}

std::string wordsOf(const Ogre::PropertyAbstractNode& property)
{
    std::string words;
    for (const Ogre::AbstractNodePtr& value : property.values)
        if (const auto* atom = dynamic_cast<const Ogre::AtomAbstractNode*>(value.get()))
            words += (words.empty() ? "" : " ") + atom->value;
    return words;
}

} // namespace

void mendFontCodePoints(Ogre::ScriptCompiler* compiler, Ogre::ObjectAbstractNode& object)
{
    if (object.cls != "font")
        return;
    for (auto child = object.children.begin(); child != object.children.end();) {
        auto* property = dynamic_cast<Ogre::PropertyAbstractNode*>(child->get());
        const std::string written = property && property->name == "code_points" ? wordsOf(*property) : "";
        if (written.empty() || !holdRanges(*property)) {
            ++child;
            continue;
        }
        const bool isLeftOut = property->values.empty();
        compiler->addError(Ogre::ScriptCompiler::CE_INVALIDPARAMETERS, property->file, static_cast<int>(property->line),
                           "font " + object.name + ": code_points " + written + " not ranges within Unicode's last "
                               "point and " + std::to_string(mostFontGlyphs) + " glyphs, "
                               + (isLeftOut ? std::string("left out") : "held at " + wordsOf(*property)));
        child = isLeftOut ? object.children.erase(child) : std::next(child);
    }
}
