/*
 * Implements the library-file frame and the reporting helpers that library readers share.
 * readLibraryFile looks up the file by its base name in a group and parses it. It then opens an
 * XmlFileScope, so every report made while records are read names that file, and passes each
 * matching top-level element to the caller's reader. The helpers read attributes or child
 * elements. When a required one is absent or unusable, they write one "[ERROR] " line through
 * reportElement, and logLineOnce drops repeats of the same line.
 */
#include "data/LibraryFile.h"

#include "app/Log.h"
#include "core/ResourceAvailability.h"

#include <OgreString.h>

#include <cstring>
#include <memory>

const char* const libraryFailureLine = "[DotSceneLoader] Error creating tinyxml2::XMLDocument";
const char* const wavesFileName = "gamebox.waves";
const char* const weaponsFileName = "gamebox.weapons";
const char* const playersFileName = "gamebox.players";
const char* const explosionsFileName = "gamebox.explosions";
const char* const effectsFileName = "gamebox.sfx";
const char* const itemsFileName = "gamebox.items";

namespace {

// "[ERROR] <file>: <element> <what>", the file left out when the element is
// read on its own. Once a line: a file of many records that lack the same
// attribute says so once, not once a record.
void reportElement(const XmlNode& node, const std::string& what)
{
    const std::string& file = xmlFileBeingRead();
    // The element name is taken by its length (name, name_size) rather than read up to a
    // terminator.
    logLineOnce("[ERROR] " + (file.empty() ? std::string() : file + ": ") + std::string(node.name(), node.name_size()) +
            " " + what);
}

void reportMissing(const XmlNode& node, const char* what, const char* name)
{
    // Example: reportMissing(node, "attribute", "name") on a "weapon" element read from
    // gamebox.weapons logs "[ERROR] gamebox.weapons: weapon without attribute: name".
    reportElement(node, std::string("without ") + what + ": " + name);
}

template <typename Value>
void readReported(const XmlNode& node, const char* name, Value& target)
{
    // Presence is checked first, so only an absent attribute is reported here; a present one is
    // left to readOptional's conversion, and an absent one leaves target untouched.
    if (attributeText(node, name))
        readOptional(node, name, target);
    else
        reportMissing(node, "attribute", name);
}

} // namespace

void readLibraryFile(const std::string& fileName, const std::string& group, const char* recordElement,
                     const char* failureLine, const std::function<void(const XmlNode& record)>& readRecord)
{
    std::string baseName, path;
    // Only the base name is looked up, so a path prefix is dropped: "data/gamebox.waves" is sought
    // as "gamebox.waves".
    Ogre::StringUtil::splitFilename(fileName, baseName, path);
    if (!groupHolds(group, baseName))
        return;
    // The parsed text is owned here and freed on return, after every record has been handed over.
    const std::unique_ptr<XmlText> xml = parseXmlResource(baseName, group);
    if (!xml) {
        logUnusedFile("library file", baseName, failureLine);
        return;
    }
    // The scope lasts until the function returns, so reports raised inside readRecord carry
    // baseName.
    const XmlFileScope scope(baseName);
    // Starting from the parent of the first element walks the document's own top-level elements,
    // so records are matched among its siblings rather than inside it.
    for (const XmlNode* element : childElements(*xml->firstElement()->parent(), recordElement))
        readRecord(*element);
}

std::string requiredText(const XmlNode& node, const char* name)
{
    const char* text = attributeText(node, name);
    // No report is made here; use reportedRequiredText when absence must be logged.
    return text ? text : "";
}

const char* reportedAttributeText(const XmlNode& node, const char* name)
{
    if (const char* text = attributeText(node, name))
        return text;
    reportMissing(node, "attribute", name);
    return nullptr;
}

const XmlNode* reportedChild(const XmlNode& node, const char* name)
{
    if (const XmlNode* child = node.first_node(name))
        return child;
    reportMissing(node, "element", name);
    return nullptr;
}

void reportUnusable(const XmlNode& node, const char* name, const std::string& text)
{
    reportElement(node, std::string("with unusable ") + name + ": \"" + text + "\"");
}

void reportUnusable(const XmlNode& node, const std::string& record, const char* name, const std::string& text)
{
    // An empty record drops its word: with record "laser", name "speed" and text "x" the tail
    // reads "laser with unusable speed: "x"", and with record "" it reads "with unusable speed:
    // "x"".
    reportElement(node, (record.empty() ? "" : record + " ") + "with unusable " + name + ": \"" + text + "\"");
}

std::string reportedRequiredText(const XmlNode& node, const char* name)
{
    const char* text = reportedAttributeText(node, name);
    return text ? text : "";
}

// These four overloads only instantiate readReported, so std::string, bool, int and float share
// one presence-then-convert path.
void readRequired(const XmlNode& node, const char* name, std::string& target) { readReported(node, name, target); }
void readRequired(const XmlNode& node, const char* name, bool& target) { readReported(node, name, target); }
void readRequired(const XmlNode& node, const char* name, int& target) { readReported(node, name, target); }
void readRequired(const XmlNode& node, const char* name, float& target) { readReported(node, name, target); }
