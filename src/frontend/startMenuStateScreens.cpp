// The start menu's screens: built from the menu layout, looked up by name,
// shown and hidden with their slides, and the moves between them (open,
// back) with the selection each screen remembers.
#include "frontend/StartMenuState.h"

#include "app/AudioService.h"
#include "core/Game.h"
#include "data/StartMenuReader.h"

#include <algorithm>

namespace {

// Seconds of the splash screen's own slides and locks.
constexpr double splashShowDelay = 0.5;
// screenLock takes this value each time the splash screen is shown, in the same pass that gives
// its entries the 0.5 s show delay.
constexpr double splashShowLock = 0.5;
// Used as the delay of every splash entry when the splash screen is hidden, in place of the spaced
// delay other screens get.
constexpr double splashHideDelay = 0.7;
// Handed to pressStartFlashTime when the splash screen is hidden.
constexpr double splashFlashTime = 1.0;
// The main screen waits for the splash screen to leave when it first comes.
constexpr double mainScreenExtraDelay = 1.0;
// The entries of a screen leave one after another, spaced by the wait time.
constexpr double delaySpacing = 3.0;
// The hover shift is given in 1/400 of the screen.
constexpr float offsetXUnit = 0.0025f;

// Choices of an entry whose layout brings none, by the option it stands for.
std::vector<std::string> defaultChoiceKeys(const std::string& fonctionName)
{
    // The returned names are text keys: addEntry passes each through game->getText, so the choices
    // shown are translated; any other option name gets no default choices.
    if (fonctionName == "ANTIALIASING" || fonctionName == "SOUNDONOFF" || fonctionName == "TATE")
        return {"No", "Yes"};
    if (fonctionName == "FULLSCREEN")
        return {"Windowed", "Windowed (Fullscreen)", "Fullscreen"};
    if (fonctionName == "SHADOWS")
        return {"Low", "High"};
    return {};
}

void playMenuSound(const std::string& name) { playSound(name, 0.0f, noSoundPosition, false); }

// Entry i of n starts its slide after i spaced waits.
double slideDelayOf(double waitTime, std::size_t count, std::size_t index)
{
    // The delay grows by waitTime * delaySpacing / count per entry, so the whole screen spreads
    // over about three wait times whatever its size. Example: waitTime 0.2 and 4 entries give 0,
    // 0.15, 0.3 and 0.45 s; a count of 0 returns 0 instead of dividing by zero.
    return count == 0 ? 0.0 : waitTime / static_cast<double>(count) * delaySpacing * static_cast<double>(index);
}

} // namespace

void startMenuState::buildScreens(bool isShadows)
{
    // Clearing first keeps entries, option slots and parent links of an earlier build from mixing
    // with the new ones.
    destroyScreens();
    for (const auto& [name, definition] : game->menuScreens) {
        startMenuScreen screen;
        screen.screenSound = definition.screenSound;
        for (const menuEntryDefinition& entry : definition.entries) {
            // Portrait mode is chosen outside the menu; shadows only matter to
            // games whose levels cast them.
            if (entry.name == "TATE" || (entry.name == "SHADOWS" && !isShadows))
                continue;
            addEntry(screen, entry);
        }
        // Screens are keyed by name, so a later definition with the same name replaces the earlier
        // one.
        screens[name] = std::move(screen);
    }
    // Every entry starts hidden; showScreen makes only the current screen's entries visible.
    for (auto& [name, screen] : screens)
        for (auto& entry : screen.entries)
            entry->setVisible(false);
}

// Each entry, on any screen, also appends one (fonctionName, 0) slot to optionValues in build
// order; screenHistoryIndex later searches these slots by screen name.
void startMenuState::addEntry(startMenuScreen& screen, const menuEntryDefinition& definition)
{
    auto entry = std::make_unique<menuButton>();
    entry->text = definition.name;
    entry->label = game->getText(definition.text);
    entry->labelSource = startMenuFile();
    entry->type = static_cast<std::uint32_t>(definition.type);
    entry->fonctionName = definition.fonctionName;
    entry->maxValue = definition.maxValue;
    entry->step = definition.step;
    // The press-start entry keeps alignment 0 and never shifts sideways on hover, whatever
    // startMenuAlign says.
    if (entry->text == pressStartText) {
        entry->align = 0;
        entry->offsetXFrom = entry->offsetXTo = 0.0f;
    } else {
        entry->align = static_cast<std::uint32_t>(game->startMenuAlign);
    }
    entry->build(nullptr);
    // Default choices are added only when the layout lists none for the entry.
    if (definition.choices.empty())
        for (const std::string& key : defaultChoiceKeys(definition.fonctionName))
            entry->choices.push_back(game->getText(key));
    optionValues.emplace_back(definition.fonctionName, 0);
    screen.entries.push_back(std::move(entry));
}

void startMenuState::destroyScreens()
{
    screens.clear();
    optionValues.clear();
    parentScreens.clear();
}

// Returns a pointer into the map, or null for an unknown name; every caller here checks for null.
startMenuScreen* startMenuState::findScreen(const std::string& name)
{
    const auto found = screens.find(name);
    return found == screens.end() ? nullptr : &found->second;
}

menuButton* startMenuState::findButton(const std::string& screenName, const std::string& text)
{
    startMenuScreen* screen = findScreen(screenName);
    if (!screen)
        return nullptr;
    for (auto& entry : screen->entries)
        if (entry->text == text)
            return entry.get();
    return nullptr;
}

// The first entry with that option name wins; a missing screen or option reads as 0, the same as
// the first choice.
std::int32_t startMenuState::getOptionValue(const std::string& screenName, const std::string& fonctionName)
{
    if (startMenuScreen* screen = findScreen(screenName))
        for (auto& entry : screen->entries)
            if (entry->fonctionName == fonctionName)
                return entry->choiceIndex;
    return 0;
}

// Silently does nothing when the screen or option is missing; the value is not checked against the
// entry's choices.
void startMenuState::setOptionValue(const std::string& screenName, const std::string& fonctionName,
                                    std::int32_t value)
{
    if (startMenuScreen* screen = findScreen(screenName))
        for (auto& entry : screen->entries)
            if (entry->fonctionName == fonctionName) {
                entry->choiceIndex = value;
                return;
            }
}

// The slot used is the optionValues pair whose option name equals the current screen's name; when
// none matches, slot 0 is shared.
std::size_t startMenuState::screenHistoryIndex() const
{
    const auto found = std::find_if(optionValues.begin(), optionValues.end(),
                                    [this](const auto& option) { return option.first == currentScreen; });
    return found == optionValues.end() ? 0 : static_cast<std::size_t>(found - optionValues.begin());
}

void startMenuState::showFirstScreen()
{
    // A layout without a splash screen starts on its main screen.
    currentScreen = findScreen(splashScreenName) || !findScreen(mainScreenName) ? splashScreenName : mainScreenName;
    previousScreen = currentScreen;
    showScreen(false);
    setScreenZOrder();
    selectedIndex = 0;
    // Runs after showScreen so it overrides the delay that showScreen gave the last entry, letting
    // it appear at once.
    if (startMenuScreen* screen = findScreen(currentScreen); screen && !screen->entries.empty())
        screen->entries.back()->slideDelay = 0.0;
}

void startMenuState::showScreen(bool isReversed)
{
    startMenuScreen* screen = findScreen(currentScreen);
    if (!screen)
        return;
    // Option texts are refreshed before the entries slide in, so values changed elsewhere are
    // shown.
    refreshOptionTexts();
    if (!screen->screenSound.empty()) {
        loadSound(screen->screenSound, false, false, false, false);
        playMenuSound(screen->screenSound);
    }
    const Ogre::Vector2 offset = game->startMenuTransitionOffset;
    const double time = game->startMenutransitionScreenTime;
    const std::size_t count = screen->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        menuButton& entry = *screen->entries[i];
        entry.isHiding = false;
        entry.setVisible(true);
        const Ogre::Vector2 base = entry.basePosition;
        // Forward moves bring entries in from the left, fully off their spot by the offset plus
        // their own width; Back brings them in from the right, by the offset alone.
        entry.slideFrom = isReversed ? base + offset : Ogre::Vector2(base.x - offset.x - entry.getWidth(), base.y - offset.y);
        entry.isSlideReversed = isReversed;
        entry.slideTo = base;
        // When alpha transitions are off and the time is not zero, entries only slide at full
        // opacity; otherwise they fade in from 0.
        entry.alphaFrom = !game->isTransitionAlpha && time != 0.0 ? 1.0f : 0.0f;
        entry.alphaTo = 1.0f;
        entry.slideTime = time;
        entry.slideDelay = slideDelayOf(game->startMenuTransitionwaitTime, count, i);
        // The splash screen does not slide: its entries fade in where they stand after a fixed
        // delay.
        if (currentScreen == splashScreenName) {
            entry.slideFrom = entry.slideTo = base;
            entry.alphaFrom = 0.0f;
            entry.colourTo = game->startMenuFontColour;
            entry.slideDelay = splashShowDelay;
            screenLock = splashShowLock;
        } else if (currentScreen == mainScreenName && !isReversed) {
            entry.slideDelay += mainScreenExtraDelay;
        }
    }
    if (currentScreen == highScoresScreenName && highScores)
        highScores->start(true);
}

void startMenuState::hideScreen(bool isReversed)
{
    startMenuScreen* screen = findScreen(currentScreen);
    if (!screen)
        return;
    const Ogre::Vector2 offset = game->startMenuTransitionOffset;
    const double time = game->startMenutransitionScreenTime;
    const std::size_t count = screen->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        menuButton& entry = *screen->entries[i];
        entry.isHiding = true;
        // Starting from the current position lets a hide that interrupts a show continue smoothly
        // from where the entry is.
        entry.slideFrom = entry.position;
        const Ogre::Vector2 base = entry.basePosition;
        const float width = entry.getWidth();
        // These directions mirror showScreen: going forward, the old screen leaves to the right
        // while the new one comes from the left; Back reverses both.
        entry.slideTo = isReversed ? Ogre::Vector2(base.x - offset.x - width, base.y - offset.y)
                                   : Ogre::Vector2(base.x + offset.x + width, base.y + offset.y);
        entry.isSlideReversed = isReversed;
        entry.alphaFrom = 1.0f;
        // Otherwise alphaTo is left as it was, which is 1 after showScreen, so entries leave by
        // sliding only.
        if (game->isTransitionAlpha || time == 0.0)
            entry.alphaTo = 0.0f;
        entry.slideTime = time;
        entry.slideDelay = slideDelayOf(game->startMenuTransitionwaitTime, count, i);
        // Splash entries stay in place and fade out after their own delay.
        if (currentScreen == splashScreenName) {
            entry.slideTo = entry.slideFrom;
            entry.alphaTo = 0.0f;
            entry.slideDelay = splashHideDelay;
            pressStartFlashTime = splashFlashTime;
        }
    }
    if (currentScreen == highScoresScreenName && highScores)
        highScores->close();
}

void startMenuState::openScreen(const std::string& name)
{
    // The screen shown would become its own parent, and Back would never
    // leave it again.
    if (name == currentScreen)
        return;
    // Leaving the splash screen plays the validate sound; every other move plays the go sound.
    playMenuSound(currentScreen == splashScreenName ? game->startMenuValidate : game->startMenuGo);
    previousScreen = currentScreen;
    // The selection is saved in the slot of the screen being left, before currentScreen changes.
    if (!optionValues.empty())
        optionValues[screenHistoryIndex()].second = static_cast<std::int32_t>(selectedIndex);
    hideScreen(false);
    currentScreen = name;
    showScreen(false);
    // The parent is rewritten on every open, so a screen reached from two places goes back to the
    // one it was last opened from.
    parentScreens[currentScreen] = previousScreen;
    selectedIndex = 0;
    if (currentScreen.size() >= 2)
        setScreenZOrder();
}

void startMenuState::back()
{
    // The main screen's Back returns to the splash screen without a parent lookup, without the
    // back sound, and with the selection reset to 0.
    if (currentScreen == mainScreenName) {
        // Without a splash screen there is nothing to go back to.
        if (!findScreen(splashScreenName))
            return;
        hideScreen(true);
        currentScreen = splashScreenName;
        selectedIndex = 0;
        showScreen(true);
        setScreenZOrder();
        return;
    }
    const auto parent = parentScreens.find(currentScreen);
    // A screen never reached by openScreen has no parent, so Back does nothing there.
    if (parent == parentScreens.end())
        return;
    hideScreen(true);
    previousScreen = currentScreen;
    currentScreen = parent->second;
    showScreen(true);
    // Read after currentScreen became the parent, so this is the selection saved when the parent
    // was left; a negative value is clamped to 0.
    const std::int32_t remembered = optionValues.empty() ? 0 : optionValues[screenHistoryIndex()].second;
    selectedIndex = static_cast<std::uint32_t>(std::max(remembered, 0));
    setScreenZOrder();
    playMenuSound(game->startMenuBack);
}

void startMenuState::setScreenZOrder()
{
    startMenuScreen* screen = findScreen(currentScreen);
    if (!screen)
        return;
    // Every entry is first animated back to the plain state from its current scale, colour and
    // shift, so only the selected one stays highlighted.
    for (auto& entry : screen->entries) {
        entry->scaleFrom = entry->scale;
        entry->scaleTo = 1.0f;
        entry->colourFrom = entry->colour;
        entry->colourTo = game->startMenuFontColour;
        entry->isSelected = 0;
        entry->offsetXFrom = entry->offsetX;
        entry->offsetXTo = 0.0f;
        entry->focusTime = game->startMenutransitionFocusTime;
        entry->setZOrder(0);
    }
    // An out-of-range selection leaves no entry highlighted.
    if (selectedIndex >= screen->entries.size())
        return;
    menuButton& selected = *screen->entries[selectedIndex];
    selected.setZOrder(1);
    selected.isSelected = 1;
    // An inactive entry still grows and shifts but keeps the plain colour.
    if (selected.isActive)
        selected.colourTo = game->startMenuFontHooverColour;
    selected.scaleTo = game->startMenuHooverScale;
    // Example: startMenuoffsetX 20 gives 20 * 0.0025 = 0.05 of the screen; right-aligned menus
    // shift left by that amount, all others shift right.
    const float shift = static_cast<float>(game->startMenuoffsetX) * offsetXUnit;
    selected.offsetXTo = game->startMenuAlign == static_cast<int>(menuButton::alignRight) ? -shift : shift;
}
