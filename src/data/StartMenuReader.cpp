/*
 * Builds menu screens from a layout file: each MENUSCREEN becomes a screen keyed by its name, and
 * each BUTTON becomes an entry on it. Once the map is finished, two fix-ups run on it: the
 * screen-mode entry moves ahead of the resolution, and the control screens gain buttons 5 to 8.
 * The screens are built in a local map and checked for dead links. Only a file that parses
 * replaces the Game's screens.
 */
#include "data/StartMenuReader.h"

#include "app/Log.h"
#include "core/Game.h"
#include "data/LayoutFile.h"
#include "data/SectionAttributes.h"

#include <algorithm>
#include <iterator>

namespace {

// Set only after a file parses and its screens go to the Game, so it names the file the current
// screens came from.
std::string menuFileRead;

const std::map<std::string, menuButtonType> typeNames = {
    {"MENUDEACTIVATED", menuDeactivated}, {"MENUBACKSCREEN", menuBackScreen},
    {"CHOICE", menuChoice},               {"LEFTRIGHTCHOICE", menuLeftRightChoice},
    {"SPINNERCHOICE", menuSpinnerChoice}, {"KEYCODE", menuKeyCode},
    {"HUDBUTTON", menuHudButton},         {"STARTWEBPAGE", menuStartWebPage},
};

// The full text, case and all, or 0.
std::int32_t typeOf(const std::string& text)
{
    const auto found = typeNames.find(text);
    return found == typeNames.end() ? menuDeactivated : found->second;
}

menuEntryDefinition readEntry(const XmlNode& button, const std::string& name)
{
    const SectionAttributes attributes(&button);
    menuEntryDefinition entry;
    entry.name = name;
    entry.text = attributes.reported("text", std::string());
    // Only the exact text "FullScreen" is relabelled; the entry's name, which the rest of the
    // reader keys on, stays as it is.
    if (entry.text == "FullScreen")
        entry.text = "Screen mode";
    // An absent type reads as the empty text, which no key matches, so such an entry becomes
    // menuDeactivated.
    entry.type = typeOf(attributes.reported("type", std::string()));
    entry.fonctionName = attributes.reported("fonctionName", std::string());
    entry.maxValue = attributes.optional("maxValue", 100);
    entry.step = attributes.optional("step", 1);
    return entry;
}

menuScreenDefinition readScreen(const XmlNode& element)
{
    const SectionAttributes attributes(&element);
    menuScreenDefinition screen;
    screen.name = attributes.reported("name", std::string());
    screen.screenSound = attributes.optional("screenSound", std::string());
    for (const XmlNode* button : childElements(element, "BUTTON")) {
        const std::string name = SectionAttributes(button).reported("name", std::string());
        // Antialiasing is set by the renderer, never from the menu.
        if (name != "ANTIALIASING")
            screen.entries.push_back(readEntry(*button, name));
    }
    return screen;
}

// The last entry of the name; end when there is none.
std::vector<menuEntryDefinition>::iterator lastNamed(std::vector<menuEntryDefinition>& entries,
                                                     const std::string& name)
{
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [&name](const menuEntryDefinition& entry) { return entry.name == name; });
    // A reverse iterator's base points one past the element it refers to, so prev gives the match:
    // in [A, RESOLUTION, RESOLUTION] the search stops at index 2, base is 3, and prev gives index
    // 2 back.
    return found == entries.rend() ? entries.end() : std::prev(found.base());
}

// The screen mode is chosen before the resolution it offers.
void placeScreenModeFirst(menuScreenMap& screens)
{
    const auto screen = screens.find("GFXMENU");
    if (screen == screens.end())
        return;
    std::vector<menuEntryDefinition>& entries = screen->second.entries;
    const auto resolution = lastNamed(entries, "RESOLUTION");
    const auto fullScreen = lastNamed(entries, "FULLSCREEN");
    // Only these two entries trade places, and only when both exist and the resolution comes
    // first: [RESOLUTION, VSYNC, FULLSCREEN] becomes [FULLSCREEN, VSYNC, RESOLUTION].
    if (resolution != entries.end() && fullScreen != entries.end() && resolution < fullScreen)
        std::iter_swap(resolution, fullScreen);
}

menuEntryDefinition extraButton(int number)
{
    const std::string name = "BUTTON" + std::to_string(number);
    return menuEntryDefinition{name, "Button " + std::to_string(number) + ": ", menuKeyCode, name, 0, 0, {}};
}

// Layouts made for four fire buttons get buttons 5 to 8 after the fourth
// entry, or at the end of a screen that has fewer.
void addButtonsFiveToEight(menuScreenMap& screens, const std::string& screenName, std::size_t fullCount)
{
    const auto screen = screens.find(screenName);
    // A screen that already has fullCount entries or more is left alone; for CONTROLSMENU, a
    // screen of 6 entries grows to 10.
    if (screen == screens.end() || screen->second.entries.size() >= fullCount)
        return;
    std::vector<menuEntryDefinition>& entries = screen->second.entries;
    const std::vector<menuEntryDefinition> added = {extraButton(5), extraButton(6), extraButton(7), extraButton(8)};
    // With fewer than four entries the buttons go at the end: a screen of 2 gets them at indexes 2
    // to 5.
    const std::size_t at = std::min<std::size_t>(4, entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

void readScreens(const XmlNode& root, menuScreenMap& screens)
{
    for (const XmlNode* element : childElements(root, "MENUSCREEN")) {
        menuScreenDefinition screen = readScreen(*element);
        // The name is copied before the screen is moved from; a later MENUSCREEN with the same
        // name replaces the earlier one.
        const std::string name = screen.name;
        screens[name] = std::move(screen);
    }
    placeScreenModeFirst(screens);
    addButtonsFiveToEight(screens, "CONTROLSMENU", 10);
    addButtonsFiveToEight(screens, "CONTROLSKEYBOARDMENU", 13);
}

// An entry that opens a screen the layout lacks, or the screen it is on, is
// named once, here: the menu leaves it without effect. So is a screen
// without entries, where the menu has nothing to choose.
void reportUnusableScreens(const menuScreenMap& screens, const std::string& fileName)
{
    for (const auto& [name, screen] : screens) {
        if (screen.entries.empty())
            logLine("[ERROR] " + fileName + ": MENUSCREEN " + name + " has no BUTTON");
        // Only menuDeactivated entries, unknown types among them, are checked as screen links; the
        // own-screen test runs only when the target screen exists.
        for (const menuEntryDefinition& entry : screen.entries)
            if (entry.type == menuDeactivated && screens.count(entry.fonctionName) == 0)
                logLine("[ERROR] " + fileName + ": BUTTON " + entry.name + " of " + name +
                        " opens a missing screen: " + entry.fonctionName);
            else if (entry.type == menuDeactivated && entry.fonctionName == name)
                logLine("[ERROR] " + fileName + ": BUTTON " + entry.name + " of " + name + " opens its own screen");
    }
}

} // namespace

const std::string& startMenuFile() { return menuFileRead; }

void readStartMenu(Game& game, const std::string& fileName)
{
    menuScreenMap screens;
    // A failed read returns here, before the Game's screens or menuFileRead are touched; problems
    // found after a successful parse are only logged, and the screens are still installed.
    if (!readLayoutFile(fileName, [&screens](XmlNode& root) { readScreens(root, screens); }))
        return;
    reportUnusableScreens(screens, fileName);
    menuFileRead = fileName;
    game.menuScreens = std::move(screens);
    logLine("start menu read");
}
