// The HUD's six lines, what it shows and its debug counters.
#include "frontend/GameHUD.h"

#include "app/BarLayers.h"
#include "app/CaptionText.h"
#include "app/CompositorBatches.h"
#include "app/OverlayVisibility.h"
#include "app/OverlayWidget.h"
#include "core/Game.h"
#include "core/materials/PictureMaterials.h"
#include "frontend/HUDElement.h"
#include "frontend/HudLines.h"
#include "play/Level.h"
#include "play/playState.h"

#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayElement.h>
#include <Overlay/OgreOverlayManager.h>
#include <OgreRenderWindow.h>
#include <OgreStringConverter.h>

#include <algorithm>
#include <limits>

namespace {

// Drawn above the HUD background panel (645) and below the pause text (647) and the loading text
// (650).
constexpr unsigned lineZOrder = 646;
// The lines hang from their place: the text's top is at it.
constexpr unsigned lineVerticalAlignment = 1;
// Overlay elements looked up by name; setElementCaption passes over any name the overlay manager
// does not know.
const char* const chainHitsElement = "Gameplay/CHAINSHIT";
const char* const frameRateElement = "Debug/FPS";
const char* const batchesElement = "Debug/BATCHES";
const char* const shotsElement = "Debug/ACTIVEBULLETS";

// One fixed line: its widget, its first text and the game settings that
// place, align and show it.
struct HudLine {
    // Pointers to members let one loop create, style, place, show and delete all six lines: widget
    // names the GameHUD field that owns the line, and the other three name the Game settings read
    // for it.
    OverlayWidget* GameHUD::*widget;
    // The text the widget is built with; layout and updateTexts replace it with texts from
    // game->getText.
    const char* firstText;
    Ogre::Vector2 Game::*position;
    int Game::*justification;
    bool Game::*isShown;
};

// In the order the lines are laid out.
const HudLine hudLines[] = {
    {&GameHUD::scoreText, "SCORE", &Game::HUD_scorePos, &Game::HUD_scoreJustif, &Game::HUD_scoreShow},
    {&GameHUD::hpText, "HP", &Game::HUD_HpPos, &Game::HUD_HpJustif, &Game::HUD_HpShow},
    {&GameHUD::bombsText, "BOMBS: 0", &Game::HUD_bombsPos, &Game::HUD_bombsJustif, &Game::HUD_bombsShow},
    {&GameHUD::livesText, "LIVES", &Game::HUD_livesPos, &Game::HUD_livesJustif, &Game::HUD_livesShow},
    {&GameHUD::multiplierText, "MULTS", &Game::HUD_multiplierPos, &Game::HUD_multiplierJustif,
     &Game::HUD_multiplierShow},
    {&GameHUD::medalsText, "Timer", &Game::HUD_chainsTimerPos, &Game::HUD_chainsTimerJustif,
     &Game::HUD_chainsShow},
};

// Negative settings become 0 instead of wrapping to a huge unsigned value: -2 gives 0, 5 gives 5.
unsigned nonNegative(int value) { return static_cast<unsigned>(std::max(0, value)); }

// The line in the HUD's font, size, colour and the line's alignment.
void styleLine(OverlayWidget& widget, const Game& game, const HudLine& line)
{
    // Run both when a line is made and on every layout, so a font, size, colour or justification
    // changed in the game settings reaches the lines at the next layout.
    widget.fontName = game.gameHUDFont;
    widget.charHeight = nonNegative(game.gameHUDFontSize);
    widget.colour = game.gameHUDFontColour;
    widget.horizontalAlignment = nonNegative(game.*line.justification);
    widget.verticalAlignment = lineVerticalAlignment;
    widget.isPlacedInWindow = true;
}

void setElementCaption(const char* name, const std::string& text)
{
    // Without an overlay manager, or with no element of that name, nothing is written.
    Ogre::OverlayManager* overlays = Ogre::OverlayManager::getSingletonPtr();
    if (overlays && overlays->hasOverlayElement(name))
        setCaptionText(*overlays->getOverlayElement(name), text, std::string());
}

// The window's batches of the last frame, and with the compositor debug
// switch those drawn into the play view's compositor targets.
std::size_t batchCount(const Game& game)
{
    // 0 without a render window.
    std::size_t batches = game.renderWindow ? game.renderWindow->getStatistics().batchCount : 0;
    // Compositor batches are added only while a level with a play state exists: 120 window batches
    // and 30 compositor batches show "batches 150".
    if (isCompositorDebug && game.level && game.level->state)
        batches += compositorBatchCount(game.level->state->gameViewport);
    return batches;
}

std::size_t liveShotCount(const Game& game)
{
    // Enemy and player shots together, 0 when no level is loaded.
    return game.level ? game.level->liveEnemyBullets.size() + game.level->livePlayerBullets.size() : 0;
}

// An id from data may already be the largest there is.
std::int32_t idAfter(std::int32_t id) { return id == std::numeric_limits<std::int32_t>::max() ? id : id + 1; }

} // namespace

// The Game singleton is taken once and every method dereferences it, destroy included, so the HUD
// needs the Game for its whole life.
GameHUD::GameHUD() : game(Game::getSingletonPtr()) {}

GameHUD::~GameHUD() { destroy(); }

void GameHUD::destroy()
{
    // The lines, pause and loading texts are left null and the element list empty, so the
    // destructor can run destroy again after an earlier call.
    removeBarMaterial(game->gameHUDBG_texture);
    if (game->level)
        removeBarMaterial(game->level->backgroundGameName);
    destroyBackgroundPanel();
    deleteLines();
    destroyPause();
    // The HUD elements are owned here: each is deleted, then the list is cleared.
    for (HUDElement* element : elements)
        delete element;
    elements.clear();
    destroyLoading();
}

void GameHUD::deleteLines()
{
    for (const HudLine& line : hudLines) {
        delete (this->*line.widget);
        // This null is what layout, updateTexts and setVisible find through hpText when no lines
        // exist.
        this->*line.widget = nullptr;
    }
}

void GameHUD::create()
{
    // Lines of an earlier create are deleted first, so a second call does not leave six widgets
    // behind.
    deleteLines();
    // Without an overlay manager nothing is built and hpText stays null, which turns layout,
    // updateTexts and setVisible into no-ops.
    if (!Ogre::OverlayManager::getSingletonPtr())
        return;
    for (const char* picture : {"enemyBar_back.png", "enemyBar_front.png", "enemyBar_white_front.png"})
        createAnimatedPictureMaterial(picture, std::string());
    for (const HudLine& line : hudLines) {
        auto* widget = new OverlayWidget();
        widget->text = line.firstText;
        styleLine(*widget, *game, line);
        widget->zOrder = lineZOrder;
        widget->create();
        // Stored through the member pointer, so hudLines alone decides which field holds each
        // line.
        this->*line.widget = widget;
    }
}

void GameHUD::layout()
{
    // hpText stands for all six lines, as create and deleteLines set and clear them together.
    if (!hpText)
        return;
    scoreText->text = game->getText("SCORE");
    hpText->text = game->getText("HP: ") + std::to_string(game->currentLife);
    bombsText->text = game->getText("BOMBS: ") + std::to_string(game->currentBombs);
    livesText->text = game->getText("LIVES:") + std::to_string(game->currentLives);
    multiplierText->text = game->getText("MULTIPLIER");
    // The medals line is placed, aligned and shown by the chains timer's settings in hudLines.
    medalsText->text = game->getText("MEDALS: ");
    for (const HudLine& line : hudLines) {
        OverlayWidget& widget = *(this->*line.widget);
        styleLine(widget, *game, line);
        // Styled again and rebuilt before it is placed, so a changed font size or alignment is in
        // place.
        widget.createContent();
        // The setting moves the line's whole overlay as its scroll, in Ogre's screen units from -1
        // to 1.
        const Ogre::Vector2& place = game->*line.position;
        if (widget.overlay)
            widget.overlay->setScroll(place.x, place.y);
    }
    // The window's shape may have changed: its texts are sized and placed again.
    for (HUDElement* element : elements) {
        element->applyDefinition();
        element->updateBar();
    }
    // The pause text is rebuilt on each layout with the current translation and font.
    createPause();
}

void GameHUD::updateTexts()
{
    if (!hpText)
        return;
    hpText->setText(game->getText("HP: ") + std::to_string(game->currentLife));
    bombsText->setText(game->getText("BOMBS: ") + std::to_string(game->currentBombs));
    // Bombs dim for as long as any smart bomb cooldown above 0 remains.
    bombsText->setDimmed(game->smartBombCoolDown > 0.0f);
    livesText->setText(game->getText("LIVES: ") + std::to_string(spareLives(game->currentLives)));
    multiplierText->setText(game->getText("MULTIPLIER: ") +
                            multiplierShown(game->multiplier, game->chainAddedPoints, nonNegative(game->medalType)));
    medalsText->setText(game->getText("MEDALS: ") + std::to_string(game->medalType));
    scoreText->setText(game->getText("SCORE: ") + scoreShown(game->displayedScore, game->scoreFormating));
    // Hidden on every call; updateDebugInfos only writes its caption and never shows it.
    setOverlayElementVisible(chainHitsElement, false);
    // The layout's own elements keep what they showed when they were built.
}

void GameHUD::updateDebugInfos()
{
    const char* const counters[] = {frameRateElement, batchesElement, shotsElement};
    // The counters show only with the game's debug switch on and debugHidden off; otherwise no
    // statistics are read.
    const bool isShown = game->isDebugInfos && !debugHidden;
    for (const char* name : counters)
        setOverlayElementVisible(name, isShown);
    if (!isShown)
        return;
    // 0 without a render window; frameRateShown shapes the rate before it is written.
    const double rate = game->renderWindow ? game->renderWindow->getStatistics().lastFPS : 0.0;
    setElementCaption(frameRateElement, "FPS: " + Ogre::StringConverter::toString(frameRateShown(rate)));
    setElementCaption(batchesElement, "batches " + std::to_string(batchCount(*game)));
    setElementCaption(shotsElement, "bullets " + std::to_string(liveShotCount(*game)));
    setElementCaption(chainHitsElement, "HITS:" + std::to_string(game->chainCount));
}

void GameHUD::setVisible(bool show)
{
    if (!hpText)
        return;
    // The play state's overlay picture is swapped along with the HUD while a level runs.
    if (game->level && game->level->state)
        game->level->state->swapOverlayPicture(show);
    for (const HudLine& line : hudLines)
        (this->*line.widget)->setVisible(show && game->*line.isShown);
    // The background panel shows only when a HUD background picture is named.
    if (show && !game->gameHUDBG_texture.empty())
        showBackgroundPanel();
    else
        hideBackgroundPanel();
    // Elements marked hidden stay hidden while the HUD shows.
    for (HUDElement* element : elements)
        element->setVisible(show && !element->isHidden);
}

std::int32_t GameHUD::nextElementId() const
{
    // Starting at 0 makes the id at least 1, also for an empty list or one where every id is -1;
    // ids 3, -1 and 7 give 8.
    std::int32_t largest = 0;
    for (const HUDElement* element : elements)
        largest = std::max(largest, element->UID);
    return idAfter(largest);
}

void GameHUD::numberElements()
{
    // Only elements still at -1 get ids, in list order: with ids 3, -1, 7, -1 the two unnumbered
    // ones become 8 and 9.
    std::int32_t next = nextElementId();
    for (HUDElement* element : elements)
        if (element->UID == -1) {
            element->UID = next;
            next = idAfter(next);
        }
}
