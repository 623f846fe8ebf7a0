// The high-score screen's building and tearing down, its showing, and the
// rules of the table it shows: who may enter a name and the default rows.
#include "frontend/HighScoreMenu.h"

#include "app/AudioService.h"
#include "app/Log.h"
#include "core/Game.h"
#include "core/materials/MaterialLookup.h"
#include "core/materials/PictureMaterials.h"
#include "frontend/HighScoreName.h"
#include "play/playState.h"

#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayContainer.h>
#include <Overlay/OgreOverlayManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>

#include <array>

namespace {

// destroyPanels looks the panels and overlays up by these names, so createPanels can build them
// again after a teardown without clashing.
const char* const tablePanelName = "PanelHS";
const char* const tableOverlayName = "OverlayBGHS";
const char* const namePanelName = "OverlayNamePanel";
const char* const nameOverlayName = "OverlayBGName";
// Handed to createAnimatedPictureMaterial together with the game's high-score background picture.
const char* const materialSuffix = "HS_";
const char* const plainMaterial = "defaultPicture";
// Name of every default row and the starting text of every name cell.
const char* const defaultRowName = "KOVA";
// The table panel, its texts, the name panel over them and its texts
// (the texts' orders above the menus' own).
constexpr unsigned short tableZOrder = 646;
// The name panel's texts sit two orders above the table's texts, as the name overlay (648) sits
// above the table overlay (646).
constexpr std::uint16_t tableTextsAboveMenus = 7;
constexpr unsigned short nameZOrder = 648;
constexpr std::uint16_t nameTextsAboveMenus = 9;
// The default rows are scored row × step: 10, 20, … 100 for rows 1 to 10.
constexpr std::uint32_t rowCount = 10;
constexpr std::int64_t defaultScoreStep = 10;
// Passed to the game's background fade when the screen starts.
constexpr float backgroundFadeOut = 0.8f;
// Seconds of the table's texts fading in, with the panels.
constexpr double tableFadeIn = 0.5;
// The name panel waits this far left of its place, off screen.
constexpr float namePanelAway = 1.0f;
// Index of the panels' custom parameter that carries the alpha when the material's fragment
// program has no "alpha" constant.
constexpr unsigned customAlpha = 1;
// Matched by index with the four arrow members in createEntries, so the order must stay left,
// right, top, bottom.
const std::array<const char*, 4> arrowNames = {"arrowLeft", "arrowRight", "arrowTop", "arrowBottom"};
const std::array<const char*, 4> arrowLabels = {"<", ">", "+", "+"};

// An entry with its name and label, built hidden; `labelSource` is the file
// its label comes from, when it is not the program's own.
std::unique_ptr<menuButton> makeEntry(const std::string& name, const std::string& label, float fontScale = 1.0f,
                                      const std::string& labelSource = std::string())
{
    auto entry = std::make_unique<menuButton>();
    entry->text = name;
    entry->label = label;
    entry->labelSource = labelSource;
    // The scale multiplies the entry's own default font size, so 0.45 draws a cell at 45% of it.
    entry->fontSize *= fontScale;
    entry->build(nullptr);
    return entry;
}

Ogre::OverlayContainer* makePanel(const char* name)
{
    // Relative metrics with centred alignments put (0, 0) at the screen's centre, which is why
    // setVisible places the name panel at minus half its size.
    auto* panel = static_cast<Ogre::OverlayContainer*>(
        Ogre::OverlayManager::getSingleton().createOverlayElement("Panel", name));
    panel->setMetricsMode(Ogre::GMM_RELATIVE);
    panel->setHorizontalAlignment(Ogre::GHA_CENTER);
    panel->setVerticalAlignment(Ogre::GVA_CENTER);
    return panel;
}

void destroyElement(const char* name)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    if (overlays.hasOverlayElement(name))
        overlays.destroyOverlayElement(name);
}

void destroyOverlay(const char* name)
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    if (overlays.getByName(name))
        overlays.destroy(name);
}

} // namespace

HighScoreMenu::HighScoreMenu() = default;

HighScoreMenu::~HighScoreMenu() = default;

void HighScoreMenu::create(Game* owner, playState* /*play*/)
{
    // A null owner falls back to the game singleton; entries come before panels, and the menu ends
    // hidden.
    game = owner ? owner : Game::getSingletonPtr();
    createEntries();
    createPanels();
    setVisible(false);
}

void HighScoreMenu::createEntries()
{
    // The name panel's help line is long: it is drawn smaller.
    constexpr float helpFontScale = 0.45f;
    // The table's cells are small enough to leave a gap between rows.
    constexpr float cellFontScale = 0.45f;
    nameTitleEntry = makeEntry("NAMETITLE", game->getText("ENTER YOUR NAME"));
    helpEntry = makeEntry("nameMessage", game->getText("USE THE D-PAD TO CHOOSE YOUR NAME, AND VALIDATE WITH A"),
                          helpFontScale);
    okEntry = makeEntry("nameOk", game->getText("OK"));
    for (std::unique_ptr<menuButton>* arrow : {&arrowLeft, &arrowRight, &arrowTop, &arrowBottom}) {
        const auto index = static_cast<std::size_t>(arrow - &arrowLeft);
        *arrow = makeEntry(arrowNames[index], arrowLabels[index]);
    }
    letterEntries.clear();
    // One letter entry per character of the offered name, each starting as "A".
    for (std::size_t i = 0; i < highscorename::length; ++i)
        letterEntries.push_back(makeEntry("NAMETITLE", game->getText("A")));
    titleEntry = makeEntry("HIGHSCORES", game->getText("HIGHSCORES"));
    // Each column begins with its heading, so table row r sits at index r + 1 of its column.
    const std::array<std::pair<std::vector<std::unique_ptr<menuButton>>*, const char*>, 4> columns = {
        {{&rankEntries, "RANK"}, {&nameEntries, "NAME"}, {&scoreEntries, "SCORE"}, {&levelEntries, "LEVEL"}}};
    for (const auto& [column, head] : columns) {
        column->clear();
        column->push_back(makeEntry(head, game->getText(head), cellFontScale));
    }
    for (std::uint32_t row = 0; row < rowCount; ++row) {
        const std::string index = std::to_string(row);
        rankEntries.push_back(makeEntry("rank" + index, index, cellFontScale));
        // Name cells take their label from the high-score file rather than from the program's
        // texts.
        nameEntries.push_back(makeEntry("name" + index, defaultRowName, cellFontScale, highScoreFileName));
        scoreEntries.push_back(makeEntry("score" + index, "0", cellFontScale));
        levelEntries.push_back(makeEntry("level" + index, "0", cellFontScale));
    }
    // The z orders are set only after every entry exists, since both lists gather all of them.
    for (menuButton* entry : tableEntries())
        entry->setZOrder(tableTextsAboveMenus);
    for (menuButton* entry : namePanelEntries())
        entry->setZOrder(nameTextsAboveMenus);
}

void HighScoreMenu::createPanels()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // Removes panels and overlays left by an earlier creation before new ones with the same names
    // are made.
    destroyPanels();
    material = createAnimatedPictureMaterial(game->HSMenuBG, materialSuffix);
    // If the animated picture yields no material, the plain one is used; if that is missing too,
    // the panels keep their own.
    if (!material)
        material = findMaterial(plainMaterial);
    tablePanel = makePanel(tablePanelName);
    tableOverlay = overlays.create(tableOverlayName);
    tableOverlay->add2D(tablePanel);
    tableOverlay->setZOrder(tableZOrder);
    namePanel = makePanel(namePanelName);
    nameOverlay = overlays.create(nameOverlayName);
    nameOverlay->add2D(namePanel);
    nameOverlay->setZOrder(nameZOrder);
    for (Ogre::OverlayContainer* panel : {tablePanel, namePanel})
        if (material)
            panel->setMaterial(material);
}

void HighScoreMenu::destroyPanels()
{
    destroyElement(tablePanelName);
    destroyElement(namePanelName);
    destroyOverlay(tableOverlayName);
    destroyOverlay(nameOverlayName);
    tablePanel = namePanel = nullptr;
    tableOverlay = nameOverlay = nullptr;
}

void HighScoreMenu::destroy()
{
    // Clearing the vectors of unique pointers destroys every cell and letter entry.
    for (auto* column : {&rankEntries, &nameEntries, &levelEntries, &scoreEntries, &letterEntries})
        column->clear();
    for (std::unique_ptr<menuButton>* entry :
         {&titleEntry, &nameTitleEntry, &helpEntry, &okEntry, &arrowLeft, &arrowRight, &arrowTop, &arrowBottom})
        entry->reset();
    destroyPanels();
    // The plain material belongs to the game's scripts and stays.
    if (material && material->getName() != plainMaterial)
        removeMaterial(material->getName(), material->getGroup());
    material.reset();
}

void HighScoreMenu::start(bool isViewOnly)
{
    // Set before reset and setVisible run, because showName reads it to decide whether a name may
    // be entered.
    viewOnly = isViewOnly;
    reset();
    setVisible(true);
    game->startBackgroundFadeOut(backgroundFadeOut);
    // Effects fade only when a new score may be entered, not when the table is merely viewed.
    if (!viewOnly)
        fadeOutEffects();
    logLine("start highscores");
}

void HighScoreMenu::reset()
{
    // The panel slides in once; it slides out only after a name was entered.
    slideInTimer = slideTime;
    slideOutTimer = 0.0;
    phaseTimer = 0.0f;
    phase = phaseWaiting;
    cursor = 0;
    fadeTimer = 0.0f;
    inputLock = 0.0;
    entering = false;
    confirmArmed = false;
    // The table is laid out first, then its texts fade from 0 to 1 over tableFadeIn seconds.
    layoutTable();
    layoutTableFrame();
    fadeTable(0.0f, 1.0f, tableFadeIn);
    setAnimationSpeed(0.0);
    refresh(false);
}

void HighScoreMenu::setVisible(bool show)
{
    namePanelShown = false;
    if (show) {
        if (tableOverlay)
            tableOverlay->show();
        reset();
        layoutTableFrame();
        if (namePanel) {
            // For example, a panel 0.6 wide gets namePanelX = −0.3 and waits at −1.3, one unit
            // further left and off screen.
            const float r = heightPerWidth();
            namePanel->setDimensions(r * namePanelWidth * screenScale, panelHeight * screenScale);
            namePanelX = -0.5f * namePanel->getWidth();
            namePanelY = -0.5f * namePanel->getHeight();
            placeNamePanel(namePanelX - namePanelAway);
        }
        // showName also fills the default rows and decides whether a name is entered.
        showName(game->totalScore);
        fillDefaultTable();
    } else {
        if (tableOverlay)
            tableOverlay->hide();
        refresh(false);
    }
    // Both showing and hiding start the panels from alpha 0; level cells show only when the game's
    // setting asks for them.
    setAlpha(0.0f);
    for (menuButton* entry : tableEntries())
        entry->setVisible(show);
    for (auto& cell : levelEntries)
        cell->setVisible(show && game->isHSshowLevels);
}

void HighScoreMenu::placeNamePanel(float x)
{
    if (namePanel)
        namePanel->setPosition(x, namePanelY);
}

bool HighScoreMenu::showName(std::int64_t newScore)
{
    if (!viewOnly)
        playState::setControllerTimeFactor(0.0f);
    refresh(false);
    entryPending = false;
    score = newScore;
    // The name offered starts from the last name entered.
    name = highscorename::offeredName(game->highScores.lastEnteredName);
    // Player 0's shoot press is cleared before the name panel takes input.
    game->shootPressed[0] = false;
    layoutNamePanel();
    // The default rows come first: a score below them must not qualify on
    // an empty table only to drop out when it is added.
    fillDefaultTable();
    // Entry needs a rank of at least 1, a score of at least 1 and no view-only mode; a score of 0
    // never qualifies.
    if (game->highScoreRank() >= 1 && score >= 1 && !viewOnly) {
        entryPending = entering = true;
        return true;
    }
    return false;
}

void HighScoreMenu::fillDefaultTable()
{
    // Rows are added only to an empty table: ten rows named defaultRowName, scored 10 to 100, at
    // level 0.
    if (game->highScores.rows.empty())
        for (std::int64_t row = 1; row <= static_cast<std::int64_t>(rowCount); ++row)
            game->highScores.rows.insert({defaultRowName, row * defaultScoreStep, 0});
    layoutTable();
}

int HighScoreMenu::currentLevelNumber() const
{
    int number = 0;
    // A negative level index counts as 0, which gives 0. For example, levels [menu, play, play] at
    // index 2 give 1; null levels are skipped.
    const auto current = static_cast<std::size_t>(std::max(game->levelIndex, 0));
    for (std::size_t i = 0; i < game->levels.size() && i < current; ++i)
        if (game->levels[i] && game->levels[i]->isGameplayLevel)
            ++number;
    return number;
}

void HighScoreMenu::setAlpha(float alpha)
{
    // With the first technique's first pass, the shader's "alpha" constant is used when it exists;
    // otherwise each panel gets the alpha through its custom parameter.
    Ogre::Pass* pass = passAt(material, 0, 0);
    if (pass && pass->hasFragmentProgram()) {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        if (parameters->_findNamedConstantDefinition("alpha")) {
            parameters->setNamedConstant("alpha", alpha);
            return;
        }
    }
    // Both panels share the material; each is tinted on its own.
    for (Ogre::OverlayContainer* panel : {tablePanel, namePanel})
        if (panel)
            panel->setCustomParameter(customAlpha, Ogre::Vector4(alpha, alpha, alpha, alpha));
}

std::vector<menuButton*> HighScoreMenu::namePanelEntries() const
{
    // Seven fixed entries, then one per letter of the name.
    std::vector<menuButton*> entries = {nameTitleEntry.get(), helpEntry.get(), okEntry.get(), arrowLeft.get(),
                                        arrowRight.get(),     arrowTop.get(),  arrowBottom.get()};
    for (const auto& letter : letterEntries)
        entries.push_back(letter.get());
    return entries;
}

std::vector<menuButton*> HighScoreMenu::tableEntries() const
{
    // Title first, then the rank, name, score and level columns, each a heading followed by ten
    // rows: 1 + 4 × 11 = 45 entries.
    std::vector<menuButton*> entries = {titleEntry.get()};
    for (const auto* column : {&rankEntries, &nameEntries, &scoreEntries, &levelEntries})
        for (const auto& cell : *column)
            entries.push_back(cell.get());
    return entries;
}
