#include "core/ConfigReading.h"

#include "app/Log.h"
#include "core/Game.h"

#include <OgreConfigFile.h>

#include <optional>

namespace {

// Where a key's value comes from, first to last.
struct KeySources {
    const Ogre::ConfigFile& file;
    const Ogre::ConfigFile* gameTemplate;
};

bool readFrom(const Ogre::ConfigFile* file, const char* section, const SettingKey& key, Game& game,
              WindowPosition& position)
{
    return file && key.read(game, position, file->getSetting(key.name, section)) == SettingRead::value;
}

// Whether the key stands in the file with no value, where its default has one.
bool isEmptied(const char* section, const SettingKey& key, const Ogre::ConfigFile& file, const std::string& text)
{
    return text.empty() && *key.defaultText != '\0' && !file.getMultiSetting(key.name, section).empty();
}

// A number the key cannot hold, one that is not finite, and an emptied key
// are named, once however often the key is applied; a text that holds no
// number is a new user's, and passes silently.
bool readFromConfig(const char* section, const SettingKey& key, const Ogre::ConfigFile& file, Game& game,
                    WindowPosition& position)
{
    const std::string text = file.getSetting(key.name, section);
    const SettingRead read = key.read(game, position, text);
    const bool isUnusable = read == SettingRead::unusable || isEmptied(section, key, file, text);
    if (read == SettingRead::outOfRange || isUnusable)
        logLineOnce("[ERROR] config.ini: " + std::string(key.name) + (isUnusable ? " unusable" : " out of range")
                    + ", the template's value used: \"" + text + "\"");
    return read == SettingRead::value;
}

void applyKey(const char* section, const SettingKey& key, KeyUse use, const KeySources& sources, Game& game,
              WindowPosition& position)
{
    if (!key.read)
        return;
    if (use == KeyUse::startsAtDefault) {
        key.read(game, position, key.defaultText);
        return;
    }
    if (readFromConfig(section, key, sources.file, game, position)
        || readFrom(sources.gameTemplate, section, key, game, position))
        return;
    if (use != KeyUse::ifPresent)
        key.read(game, position, key.defaultText);
}

// `use` in place of each key's own, when given.
template <typename Wanted>
WindowPosition applyKeys(Game& game, const KeySources& sources, Wanted wanted, std::optional<KeyUse> use = {})
{
    WindowPosition position;
    for (const SettingSection& section : settingSections())
        for (const SettingKey& key : section.keys)
            if (wanted(section, key))
                applyKey(section.name, key, use.value_or(key.use), sources, game, position);
    return position;
}

// The key of that name in that section.
auto oneKey(const std::string& section, const std::string& name)
{
    return [section, name](const SettingSection& candidate, const SettingKey& key) {
        return candidate.name == section && key.name == name;
    };
}

// A folder that came with the template or from elsewhere wins over the one
// this program wrote last ("lastDirectorySaved", a key of the table).
void applyCarriedGameFolder(Game& game, const Ogre::ConfigFile& file)
{
    const std::string carried = file.getSetting("lastGameSaved", "debug");
    if (!carried.empty())
        game.gameFolder = carried;
    logLine("currentGameDirectory2 " + game.gameFolder);
}

} // namespace

int libraryFromText(const std::string& text)
{
    if (text == "D3D11" || text == "D3D")
        return 1;
    if (text == "OGL")
        return 2;
    return 0;
}

void applyConfig(Game& game, const Ogre::ConfigFile& file, const Ogre::ConfigFile* gameTemplate)
{
    applyKeys(game, {file, gameTemplate},
              [](const SettingSection&, const SettingKey& key) { return key.use != KeyUse::window; });
    applyCarriedGameFolder(game, file);
}

WindowPosition applyWindowConfig(Game& game, const Ogre::ConfigFile& file, const Ogre::ConfigFile* gameTemplate)
{
    return applyKeys(game, {file, gameTemplate},
                     [](const SettingSection&, const SettingKey& key) { return key.use == KeyUse::window; });
}

void applySetting(Game& game, const std::string& section, const std::string& name, const Ogre::ConfigFile& file,
                  const Ogre::ConfigFile* gameTemplate)
{
    applyKeys(game, {file, gameTemplate}, oneKey(section, name));
}

void reapplySetting(Game& game, const std::string& section, const std::string& name, const Ogre::ConfigFile& file,
                    const Ogre::ConfigFile* gameTemplate)
{
    applyKeys(game, {file, gameTemplate}, oneKey(section, name), KeyUse::ifPresent);
}

void applySettingDefaults(Game& game)
{
    WindowPosition position;
    for (const SettingSection& section : settingSections())
        for (const SettingKey& key : section.keys)
            if (key.read)
                key.read(game, position, key.defaultText);
}
