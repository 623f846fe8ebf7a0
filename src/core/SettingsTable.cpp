/*
 * Declares every setting of config.ini once, as a table of sections holding keys. Each key pairs a
 * name, a line form, a use, a default text, a writer and a reader. Most writers and readers are
 * template instances generated from a pointer to a Game member, an array element, a global or a
 * window coordinate, so adding a key is usually a single line. Some keys use a custom reader to
 * bound a value, invert it or pass it on to another function. settingSections builds the table
 * once and hands out the same vector afterwards.
 */
#include "core/SettingsTable.h"

#include "app/RenderSettings.h"
#include "app/TextUtils.h"
#include "app/WindowChoice.h"
#include "core/ConfigReading.h"
#include "core/ConfigText.h"
#include "core/Game.h"
#include "core/SettingValues.h"

#include <cstddef>
#include <limits>

// Name of the section that holds lastTutorial; buildSections uses it for that section.
const char* const tutorialsSection = "tutorials";

namespace {

using Position = WindowPosition;

// Member is a pointer to a data member of Game. The settingText overload is picked from that
// member's type, so a member type with no overload does not compile.
template <auto Member>
std::string writeMember(const Game& game, const Position&)
{
    return settingText(game.*Member);
}

// The parseSetting overload is chosen by the member's type. The member changes only when the
// result is SettingRead::value.
template <auto Member>
SettingRead readMember(Game& game, Position&, const std::string& text)
{
    return parseSetting(text, game.*Member);
}

// Index is fixed at compile time, so each element of an array member gets its own key, as with the
// eight shoot buttons.
template <auto Member, std::size_t Index>
std::string writeElement(const Game& game, const Position&)
{
    return settingText((game.*Member)[Index]);
}

template <auto Member, std::size_t Index>
SettingRead readElement(Game& game, Position&, const std::string& text)
{
    return parseSetting(text, (game.*Member)[Index]);
}

// Global points to a variable with static storage, such as vsync or FSAA, rather than a Game
// member.
template <auto* Global>
std::string writeGlobal(const Game&, const Position&)
{
    return settingText(*Global);
}

template <auto* Global>
SettingRead readGlobal(Game&, Position&, const std::string& text)
{
    return parseSetting(text, *Global);
}

// Coordinates live in the Position passed alongside the Game, not in the Game itself.
template <int Position::*Coordinate>
std::string writeCoordinate(const Game&, const Position& position)
{
    return settingText(position.*Coordinate);
}

template <int Position::*Coordinate>
SettingRead readCoordinate(Game&, Position& position, const std::string& text)
{
    return parseSetting(text, position.*Coordinate);
}

// The window's size as the player chose it, unless they changed the window
// since the desktop forced another.
template <int WindowSize::*Dimension>
std::string writeWindowSize(const Game& game, const Position&)
{
    // The writer goes through sizeToStore, but the width and height keys still read straight into
    // Game::width and Game::height through readMember.
    return settingText(sizeToStore(game.windowChoice, {game.width, game.height}).*Dimension);
}

template <auto Member>
SettingKey member(const char* name, LineForm form, KeyUse use, const char* defaultText)
{
    // Builds a key with the generic member writer and reader; the caller chooses the line form and
    // the use.
    return {name, form, use, defaultText, writeMember<Member>, readMember<Member>};
}

// A value the engine takes only from `Lowest` to `Highest`: beyond them it
// is out of range, as a number the member cannot hold is.
template <auto Member, auto Lowest, auto Highest>
SettingRead readWithin(Game& game, Position&, const std::string& text)
{
    // The bounds are given as template arguments and converted to the parameter type of the chosen
    // overload. A shadowTextureRes of "8192" therefore returns outOfRange and keeps the old value.
    return parseSetting(text, game.*Member, Lowest, Highest);
}

template <auto Member, auto Lowest, auto Highest>
SettingKey within(const char* name, LineForm form, const char* defaultText)
{
    // Bounded keys always use KeyUse::always.
    return {name, form, KeyUse::always, defaultText, writeMember<Member>, readWithin<Member, Lowest, Highest>};
}

template <auto Member, std::size_t Index>
SettingKey element(const char* name, LineForm form, const char* defaultText)
{
    return {name, form, KeyUse::always, defaultText, writeElement<Member, Index>, readElement<Member, Index>};
}

template <auto Member>
SettingKey writtenOnly(const char* name, LineForm form)
{
    // With no reader and an empty default, the key is written out but nothing is taken from it.
    return {name, form, KeyUse::writtenOnly, "", writeMember<Member>, nullptr};
}

template <int Position::*Coordinate>
SettingKey coordinate(const char* name)
{
    // Window position keys default to "0" and are marked KeyUse::window.
    return {name, LineForm::plain, KeyUse::window, "0", writeCoordinate<Coordinate>, readCoordinate<Coordinate>};
}

SettingRead readFsaa(Game& game, Position&, const std::string& text)
{
    // Parses into a local and passes the request to collectFSAAValues only on success. The FSAA
    // global written by this key's writer is not assigned here.
    int requested = 0;
    const SettingRead read = parseSetting(text, requested);
    if (read == SettingRead::value)
        collectFSAAValues(game, requested);
    return read;
}

SettingRead readLibrary(Game& game, Position&, const std::string& text)
{
    // Any text that is not empty counts as a value; libraryFromText decides what it maps to.
    if (text.empty())
        return SettingRead::none;
    game.library = libraryFromText(text);
    return SettingRead::value;
}

SettingRead readSoundMuted(Game& game, Position&, const std::string& text)
{
    // The file stores the opposite of isSoundOn, matching the writer lambda in soundKeys. "true"
    // turns the sound off.
    bool muted = false;
    const SettingRead read = parseSetting(text, muted);
    if (read == SettingRead::value)
        game.isSoundOn = !muted;
    return read;
}

// The largest whole size a float keeps exactly (2^24), so that each size
// read is written back as it was read.
constexpr int largestWholeSize = 1 << 24;

// The editor's grid and snap sizes are kept as decimals but read back as
// whole numbers: a stored 2.5 comes back as 2.
template <auto Member>
SettingRead readWholeNumber(Game& game, Position&, const std::string& text)
{
    int whole = 0;
    // A read of "2.5" stops at the leading digits and gives 2. Negatives are outOfRange, and 2^24
    // is the largest whole number accepted.
    const SettingRead read = parseSetting(text, whole, 0, largestWholeSize);
    if (read == SettingRead::value)
        game.*Member = static_cast<float>(whole);
    return read;
}

template <auto Member>
std::string writeWholeNumber(const Game& game, const Position&)
{
    // A fractional size such as 2.5 is written as "2.5", which the reader above brings back as 2.
    return wholeNumberText(game.*Member);
}

// A snap size of 0 would snap nothing: it stands for 1.
SettingRead readScaleSnap(Game& game, Position& position, const std::string& text)
{
    const SettingRead read = readWholeNumber<&Game::scaleSnapSize>(game, position, text);
    // Only a successful read of 0 is replaced; a failed read leaves the previous size.
    if (read == SettingRead::value && game.scaleSnapSize == 0.0f)
        game.scaleSnapSize = 1.0f;
    return read;
}

// The bounds of the values that reach the engine. A shadow texture of
// 16384 pixels a side takes 1.7 GB and stalls the picture, and 65536 does
// not fit the engine's size at all; twice the side of the video menu's
// larger choice (2048) is as sharp as a shadow gets here.
constexpr unsigned smallestShadowTexture = 1;
constexpr unsigned largestShadowTexture = 4096;
// Frames the GPU may run behind, each held by a query made at start-up; a
// driver queues a few at most.
constexpr int mostQueuedFrames = 8;
// Volumes are percent of the sound's own level: beyond 100 every sound clips.
constexpr int silentVolume = 0;
constexpr int fullVolume = 100;

// Key order here is the order within the renderer section's vector.
std::vector<SettingKey> rendererKeys()
{
    using L = LineForm;
    using U = KeyUse;
    return {
        {"vsync", L::plain, U::always, "true", writeGlobal<&vsync>, readGlobal<&vsync>},
        // Below 1 the flush stays off.
        within<&Game::GpuFlush, std::numeric_limits<int>::min(), mostQueuedFrames>("GpuFlush", L::plain, "0"),
        {"FSAA", L::plain, U::always, "0", writeGlobal<&FSAA>, readFsaa},
        {"library", L::plain, U::always, "D3D9",
         [](const Game& game, const Position&) { return libraryText(game.library); }, readLibrary},
        {"width", L::plain, U::window, "1280", writeWindowSize<&WindowSize::width>, readMember<&Game::width>},
        {"height", L::plain, U::window, "720", writeWindowSize<&WindowSize::height>, readMember<&Game::height>},
        member<&Game::fullScreenWidth>("fullScreenWidth", L::plain, U::window, "1920"),
        member<&Game::fullScreenHeigth>("fullScreenHeigth", L::plain, U::window, "1080"),
        coordinate<&Position::x>("posX"),
        coordinate<&Position::y>("posY"),
        member<&Game::fullscreen>("fullscreen", L::plain, U::window, "0"),
        within<&Game::shadowTextureRes, smallestShadowTexture, largestShadowTexture>("shadowTextureRes", L::plain, "512"),
        member<&Game::postFX>("postFX", L::plain, U::always, "true"),
        member<&Game::IsPostFXOutline>("IsPostFXOutline", L::plain, U::ifPresent, "true"),
        member<&Game::isAlwaysRender>("isAlwaysRender", L::plain, U::always, "false"),
        member<&Game::isUseOldBulletTiming>("isUseOldBulletTiming", L::plain, U::ifPresent, "false"),
    };
}

std::vector<SettingKey> editorKeys()
{
    using L = LineForm;
    using U = KeyUse;
    // The three size keys pair whole-number writers with whole-number readers; the other keys use
    // the generic member pair.
    return {
        member<&Game::grid>("grid", L::wide, U::always, "false"),
        {"gridSize", L::wide, U::always, "1", writeWholeNumber<&Game::gridSize>, readWholeNumber<&Game::gridSize>},
        member<&Game::gridAngle>("gridAngle", L::wide, U::always, "15"),
        member<&Game::triggerIconSize>("triggerIconSize", L::wide, U::ifPresent, "1"),
        member<&Game::isCheckForDuplicates>("isCheckForDuplicates", L::wide, U::ifPresent, "false"),
        member<&Game::isSnapping>("isSnapping", L::plain, U::always, "false"),
        member<&Game::isRotSnapping>("isRotSnapping", L::plain, U::always, "false"),
        member<&Game::isScaleSnapping>("isScaleSnapping", L::plain, U::always, "false"),
        {"scaleSnapSize", L::plain, U::always, "1", writeWholeNumber<&Game::scaleSnapSize>, readScaleSnap},
        member<&Game::isSpriteSnapping>("isSpriteSnapping", L::plain, U::always, "false"),
        member<&Game::isLastElementSnapping>("isLastElementSnapping", L::plain, U::startsAtDefault, "false"),
        {"snap3DSize", L::plain, U::always, "1", writeWholeNumber<&Game::snap3DSize>, readWholeNumber<&Game::snap3DSize>},
        member<&Game::snap3DAngleSize>("snap3DAngleSize", L::plain, U::always, "15"),
        member<&Game::isViewFrustum>("isViewFrustum", L::wide, U::always, "true"),
        member<&Game::gizmosSize>("gizmosSize", L::wide, U::always, "3"),
        member<&Game::isPostInEditor>("isPostInEditor", L::wide, U::ifPresent, "true"),
        member<&Game::maxSpritesPriorities>("maxSpritesPriorities", L::plain, U::ifPresent, "99"),
        member<&Game::isShowWindowsCursor>("isShowWindowsCursor", L::plain, U::always, "false"),
    };
}

std::vector<SettingKey> soundKeys()
{
    using L = LineForm;
    using U = KeyUse;
    // The three volumes share the bounds 0 to 100, so "150" is rejected as outOfRange and the old
    // volume stays.
    return {
        {"IsSoundMuted", L::wide, U::always, "false",
         [](const Game& game, const Position&) { return settingText(!game.isSoundOn); }, readSoundMuted},
        within<&Game::masterVolume, silentVolume, fullVolume>("masterVolume", L::wide, "80"),
        within<&Game::musicVolume, silentVolume, fullVolume>("musicVolume", L::wide, "60"),
        within<&Game::sfxVolume, silentVolume, fullVolume>("sfxVolume", L::wide, "40"),
    };
}

std::vector<SettingKey> padKeys()
{
    using L = LineForm;
    using U = KeyUse;
    // A pointer to the array member, so each element key below addresses one slot by its Index.
    constexpr auto buttons = &Game::shootButtonNumber;
    return {
        member<&Game::deadzone>("deadzone", L::plain, U::always, "20"),
        member<&Game::leftStickNumber>("leftStickNumber", L::plain, U::always, "0"),
        member<&Game::rightStickNumber>("rightStickNumber", L::plain, U::always, "2"),
        element<buttons, 0>("shootButtonNumber0", L::plain, "0"),
        element<buttons, 1>("shootButtonNumber1", L::plain, "1"),
        element<buttons, 2>("shootButtonNumber2", L::plain, "2"),
        element<buttons, 3>("shootButtonNumber3", L::plain, "3"),
        element<buttons, 4>("shootButtonNumber4", L::plain, "9"),
        element<buttons, 5>("shootButtonNumber5", L::plain, "10"),
        element<buttons, 6>("shootButtonNumber6", L::plain, "100"),
        element<buttons, 7>("shootButtonNumber7", L::plain, "101"),
        member<&Game::start>("start", L::plain, U::always, "6"),
        member<&Game::select>("select", L::plain, U::always, "4"),
    };
}

std::vector<SettingKey> keyboardKeys()
{
    using L = LineForm;
    using U = KeyUse;
    // Same pattern as the pad buttons: Index selects the slot in the shootButton array.
    constexpr auto buttons = &Game::shootButton;
    return {
        member<&Game::upKey>("upKey", L::indented, U::always, "17"),
        member<&Game::downKey>("downKey", L::indented, U::always, "31"),
        member<&Game::leftKey>("leftKey", L::indented, U::always, "30"),
        member<&Game::rightKey>("rightKey", L::indented, U::always, "32"),
        member<&Game::startButton>("startButton", L::indented, U::always, "57"),
        member<&Game::selectButton>("selectButton", L::indented, U::always, "57"),
        element<buttons, 0>("shootButton0", L::indented, "44"),
        element<buttons, 1>("shootButton1", L::indented, "45"),
        element<buttons, 2>("shootButton2", L::indented, "46"),
        element<buttons, 3>("shootButton3", L::indented, "47"),
        element<buttons, 4>("shootButton4", L::indented, "48"),
        element<buttons, 5>("shootButton5", L::indented, "49"),
        element<buttons, 6>("shootButton6", L::indented, "50"),
        element<buttons, 7>("shootButton7", L::indented, "51"),
    };
}

std::vector<SettingKey> debugKeys()
{
    using L = LineForm;
    using U = KeyUse;
    return {
        member<&Game::isDebugInfos>("isDebugInfos", L::plain, U::always, "false"),
        member<&Game::isFirstTutorials>("isFirstTutorials", L::plain, U::always, "false"),
        member<&Game::isFirstLaunch>("isFirstLaunch", L::plain, U::always, "true"),
        // A folder carried in "lastGameSaved" (never written) wins over it.
        member<&Game::gameFolder>("lastDirectorySaved", L::bare, U::ifPresent, ""),
        {"lastGameNameSaved", L::bare, U::writtenOnly, "",
         [](const Game& game, const Position&) { return sanitizeFileName(game.gameName); }, nullptr},
        // The level names belong to the game: its own template gives the default.
        member<&Game::levelName>("lastLevelSaved", L::bare, U::always, ""),
    };
}

std::vector<SettingSection> buildSections()
{
    // Each section holds a name, an optional extra text (only renderer has one) and its keys, kept
    // in the order listed.
    return {
        {"preferences", nullptr, {member<&Game::language>("language", LineForm::plain, KeyUse::always, "english")}},
        {"renderer", "//true false -   D3D9 = directX9  D3D11 = DirectX11 ", rendererKeys()},
        {"prefs", nullptr, editorKeys()},
        {"sound", nullptr, soundKeys()},
        {"pad", nullptr, padKeys()},
        {"keyboard", nullptr, keyboardKeys()},
        {tutorialsSection, nullptr, {writtenOnly<&Game::lastTutorial>("lastTutorial", LineForm::plain)}},
        {"debug", nullptr, debugKeys()},
    };
}

} // namespace

const std::vector<SettingSection>& settingSections()
{
    // A function-local static: the table is built on the first call, with initialization that is
    // thread-safe since C++11, and every later call returns a reference to the same vector.
    static const std::vector<SettingSection> sections = buildSections();
    return sections;
}
