// Damaged game content played through the real program: each row damages one
// file of a copy of the sample game, starts level 1 and lets it play; the
// program names the file and what was wrong in one "[ERROR] " line, plays on
// with a stand-in or the data's fallback, and quits cleanly when its window
// is closed.
#include "support/ArchiveEdit.h"
#include "support/ProgramPlayer.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <regex>
#include <sys/stat.h>

namespace {

const std::string gameArchive = "data/game.tzn";
const std::string libraryArchive = "data/data.tzn";

using Damage = std::function<std::string(const std::string&)>;

std::string firstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }
std::string nothing(const std::string&) { return {}; }
// A file of that text in place of the entry, or added when the game has none.
Damage written(const std::string& text)
{
    return [=](const std::string&) { return text; };
}

Damage replaced(const std::string& pattern, const std::string& with)
{
    return [=](const std::string& text) { return std::regex_replace(text, std::regex(pattern), with, std::regex_constants::format_first_only); };
}

// Every occurrence of the text replaced.
Damage everywhere(const std::string& text, const std::string& with)
{
    return [=](const std::string& file) { return std::regex_replace(file, std::regex(text), with); };
}

// The ship's and the first enemy's position elements of the sample's first level.
const std::string shipPosition = R"(<position pos="0 -76 18" sca="1 1 1")";
const std::string enemyPosition = R"(<position pos="0 0 -60" sca="1 1 1")";

// A PNG whose header claims 60000 x 60000 pixels, more than any picture
// can hold in memory.
std::string hugePicture(const std::string& png)
{
    std::string bytes = png;
    const std::string size = {'\0', '\0', '\xea', '\x60'};
    bytes.replace(16, 4, size);
    bytes.replace(20, 4, size);
    return bytes;
}

// Scripts from another game: a particle template with an affector type and
// one naming a material that this game lacks, and a material whose
// environment map Ogre's shader generator cannot build.
const std::string foreignAffector =
    "particle_system foreignSmoke\n{\n emitter Point\n {\n  emission_rate 10\n }\n affector Vortex3D\n {\n }\n}\n";
const std::string foreignMaterialName =
    "particle_system foreignFog\n{\n material foreignFogMaterial\n emitter Point\n {\n }\n}\n";
const std::string cubicReflection = "material foreignChrome\n{\n technique\n {\n  pass\n  {\n   texture_unit\n"
                                    "   {\n    texture notFound.jpg\n    env_map cubic_reflection\n   }\n  }\n }\n}\n";

// The file's first bytes kept, the rest garbage.
std::string garbled(const std::string& file)
{
    std::string bytes = file;
    for (std::size_t i = 64; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7919u);
    return bytes;
}

// Bytes of no format at all, as many as the file had.
std::string noise(const std::string& file)
{
    std::minstd_rand random(42);
    std::string bytes(file.size(), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// A HUD layout of `count` text elements, each with a picture the game lacks.
Damage crowdedHud(int count)
{
    return [=](const std::string&) {
        std::string hud = "<HUD>";
        for (int i = 0; i < count; ++i)
            hud += R"(<HUDelement type="0" position="0.5 0.5"><textElement fontName="verdana" fontSize="15" )"
                   R"(align="1" text="x" imageName="missingEmblem.png"/></HUDelement>)";
        return hud + "</HUD>";
    };
}

// `count` texts more for the language file, after its own.
std::string manyTags(int count)
{
    std::string tags;
    for (int i = 0; i < count; ++i)
        tags += "<Tag basis=\"MORE_" + std::to_string(i) + "\">more</Tag>";
    return tags;
}

// The small explosion with 50,000 pieces more before its own two.
std::string crowdedExplosion(const std::string& explosions)
{
    std::string head = R"(<explosion name="Explosion_small" screenName="Small explosion" group="ENEMIES">)";
    for (int i = 0; i < 50000; ++i)
        head += R"(<EXPL screenName="x" timeBeforeStart="0" duration="0.1" particleName="" soundName=""/>)";
    return replaced(head.substr(0, head.find("<EXPL")), head)(explosions);
}

// The controller database with a 5 MB mapping line and 200,000 damaged ones.
std::string floodedControllers(const std::string& database)
{
    const std::string guid = "030000005e0400008e02000010010000";
    std::string text = database + guid + ",Huge," + std::string(5 << 20, 'x') + "\n";
    for (int i = 0; i < 200000; ++i)
        text += guid + ",Pad " + std::to_string(i) + ",a:b999999,b:a-77,leftx:h9.99,platform:Linux,\n";
    return text;
}

// The menu's start entry labelled with 10 KB of characters its font lacks.
std::string foreignStartLabel(const std::string& layout)
{
    std::string label;
    while (label.size() < 10240)
        label += "\xE3\x81\x93"; // a Japanese kana
    return replaced(R"(text="Start")", "text=\"" + label + "\"")(layout);
}

// Every entry of the menu labelled with `length` characters more after its own text.
Damage lengthenedLabels(std::size_t length)
{
    return [=](const std::string& layout) {
        return std::regex_replace(layout, std::regex(R"re(text="([^"]*)")re"), "text=\"$1" + std::string(length, 'x') + "\"");
    };
}

// Every number of the camera's path not a number.
std::string cameraPathOfNaN(const std::string& level)
{
    const std::regex cameraNumber(R"((speed|pos|orient|camOrient|CamShotFovMult|waitDur|fov|globalSpeedMult)="[^"]*")");
    const std::size_t from = level.find("<CameraType");
    const std::size_t to = level.find("<enemy ", from);
    const std::string path = level.substr(from, to - from);
    const std::string nanPath = std::regex_replace(path, cameraNumber, "$1=\"nan nan nan\"");
    return level.substr(0, from) + nanPath + level.substr(to);
}

// The ship's own gun firing by itself, each of its shots repeated `times` times.
Damage shipGunRepeated(const std::string& times)
{
    return [=](const std::string& weapons) {
        const std::size_t gun = weapons.find(R"(Name="Gun_Single")");
        const Damage own = replaced(R"(isAutoShoot="false"([\s\S]*?)repeater_number="1")",
                                    "isAutoShoot=\"true\"$1repeater_number=\"" + times + "\"");
        return weapons.substr(0, gun) + own(weapons.substr(gun));
    };
}

// The share of the window's pixels that are near white. A post effect left
// without its picture covers the level in white (about half the window,
// vignette aside); play itself has a few white sparks and texts.
double nearWhiteShare(const WindowImage& image)
{
    const auto isNearWhite = [](std::uint32_t pixel) {
        return (pixel & 0xffu) >= 235 && ((pixel >> 8) & 0xffu) >= 235 && ((pixel >> 16) & 0xffu) >= 235;
    };
    const auto white = std::count_if(image.pixels.begin(), image.pixels.end(), isNearWhite);
    return image.pixels.empty() ? 0.0 : double(white) / double(image.pixels.size());
}

// Something other than a file at the path where the game looks for one.
using Placing = void (*)(const std::string& path);
void folderAt(const std::string& path) { boost::filesystem::create_directory(path); }
void fileAt(const std::string& path) { std::ofstream(path) << "data"; }
void pipeAt(const std::string& path) { ::mkfifo(path.c_str(), 0600); }
void endlessFileAt(const std::string& path) { boost::filesystem::create_symlink("/dev/zero", path); }
// The first level held only loose in data/, and there a link to /dev/zero.
void endlessLooseLevelAt(const std::string& path)
{
    ASSERT_EQ(std::system(("zip -qd '" + path.substr(0, path.rfind('/')) + "/game.tzn' Level01.level").c_str()), 0);
    endlessFileAt(path);
}

// The text in UTF-16 without the byte order mark that would tell it apart.
std::string inUtf16(const std::string& text)
{
    std::string bytes;
    for (const char c : text)
        bytes += {c, '\0'};
    return bytes;
}

// The game archive with a field of its first level's records flipped: its
// check value (CRC) or its encryption flag.
Damage levelRecordFlipped(std::size_t central, std::size_t local)
{
    return [=](const std::string& zip) { return archiveedit::flippedEntryField(zip, "Level01.level", central, local, 1); };
}

// The game's title and its first level's name each 10 MB long.
std::string tenMegabyteNames(const std::string& game)
{
    const std::string name = std::string(10'000'000, 'N');
    return replaced(R"(screenName="Above the Clouds")", "screenName=\"" + name + "\"")(
        replaced(R"(gameScreenName="Skyward")", "gameScreenName=\"" + name + "\"")(game));
}

struct DamagedFile {
    const char* name;
    std::string entry;
    Damage damage;
    std::string expectedLine;
    const char* library = "D3D9";
    // The archive holding the entry; empty when the entry is a loose file of
    // the game folder.
    std::string archive = gameArchive;
    bool isPlayable = true; // false: the game can't be read, its menu starts nothing
    std::string looseFolder = "game/"; // of a loose entry, in the run's folder
    Placing placing = nullptr; // in place of the loose file, instead of its damage
    bool endsAtStart = false; // true: there is no game, the program ends with code 1 before its window shows
};

const std::string notRegularFile = ": not a regular file, not read";
const std::string noGame = "[ERROR] no game to play: no game file (*.game) in ";
const std::string notRegularDatabase = "/gamecontrollerdb.txt" + notRegularFile;
const std::string settingsFile = "share/Zarnith/zarnith/config.ini";
const std::string scoresFile = "share/Zarnith/zarnith/high.scores";

const std::vector<DamagedFile>& damagedFiles()
{
    static const std::vector<DamagedFile> rows = {
        {"empty level", "Level01.level", nothing,
         "[ERROR] level file does not parse, nothing of it used: Level01.level"},
        {"cut level", "Level01.level", firstHalf,
         "[ERROR] level file does not parse, nothing of it used: Level01.level"},
        {"deep level", "Level01.level",
         [](const std::string&) {
             std::string deep;
             for (int i = 0; i < 300000; ++i)
                 deep += "<a>";
             return deep;
         },
         "[ERROR] level file does not parse, nothing of it used: Level01.level"},
        {"ship of no size", "Level01.level", replaced(shipPosition, R"(<position pos="0 -76 18" sca="0 0 0")"),
         "[ERROR] Level01.level: position with unusable sca: \"0 0 0\""},
        {"ship position without attributes", "Level01.level",
         replaced(shipPosition + R"( orient="0 0 0" symmetry="1" startSpriteOrientation="1 0 0 0")", "<position"),
         "[ERROR] Level01.level: position without attribute: sca"},
        {"enemy of NaN size", "Level01.level", replaced(enemyPosition, R"(<position pos="nan 0 -60" sca="nan 1 1")"),
         "[ERROR] Level01.level: position with unusable sca: \"nan 1 1\""},
        {"enemy of infinite size", "Level01.level", replaced(enemyPosition, R"(<position pos="0 0 -60" sca="inf inf 1")"),
         "[ERROR] Level01.level: position with unusable sca: \"inf inf 1\""},
        {"enemy far off and huge", "Level01.level",
         replaced(enemyPosition, R"(<position pos="1e30 0 -60" sca="1e30 1 1")"),
         "[ERROR] Level01.level: position with unusable sca: \"1e30 1 1\""},
        {"empty shot picture", "shotBlue.png", nothing, "[ERROR] can't load texture shotBlue.png"},
        {"cut sprite enemy picture", "enemySaucer.png", firstHalf, "[ERROR] can't load texture enemySaucer.png"},
        {"huge scenery picture", "cloudBank.png", hugePicture, "[ERROR] can't load texture cloudBank.png"},
        {"cut scenery mesh", "rock.mesh", firstHalf, "[ERROR] can't find background mesh: rock.mesh"},
        {"garbled scenery mesh", "rock.mesh", garbled, "[ERROR] can't find background mesh: rock.mesh"},
        // Hangs and names that point at nothing: the level starts in bounded
        // time and each name is logged once.
        {"HUD of ten thousand elements", "gamebox.HUD", crowdedHud(10000), "[ERROR] can't find picture: missingEmblem.png"},
        {"HUD of 100,000 elements", "gamebox.HUD", crowdedHud(100000),
         "[ERROR] gamebox.HUD: 99000 HUDelement elements over the limit of 1000 left out"},
        {"explosion of 50,000 pieces", "gamebox.explosions", crowdedExplosion,
         "[ERROR] gamebox.explosions: 49746 EXPL elements over the limit of 256 left out"},
        {"language file of 20,000 texts more", "english_localization.xml",
         replaced("</LOCALIZATION>", manyTags(20000) + "</LOCALIZATION>"),
         "[ERROR] english_localization.xml: 10021 Tag elements over the limit of 10000 left out"},
        {"flooded controller database", "gamecontrollerdb.txt", floodedControllers,
         "[ERROR] controller database partly unused: ", "D3D9", ""},
        {"weapon closed by another end tag", "gamebox.weapons", replaced("</weapon>", "</wepon>"),
         "[ERROR] library file does not parse, nothing of it used: gamebox.weapons"},
        // Glyphs a font lacks count nothing, and are not logged: a language's
        // text may well use another font's characters.
        {"start entry of 10 KB foreign text", "gamebox.startMenu", foreignStartLabel, ""},
        // A caption shows its first 256 characters: the menu answers each key.
        {"start entry of 10 MB", "gamebox.startMenu", replaced(R"(text="Start")", "text=\"" + std::string(10'000'000, 'S') + "\""),
         "[ERROR] gamebox.startMenu: caption over the limit of 256 characters cut: SSSS"},
        {"every entry of 10,000 characters", "gamebox.startMenu", lengthenedLabels(10000),
         "[ERROR] gamebox.startMenu: caption over the limit of 256 characters cut: Startxxxx"},
        {"camera path of NaN", "Level01.level", cameraPathOfNaN,
         "[ERROR] Level01.level: CameraType with unusable fov: \"nan nan nan\""},
        {"menu entry to a missing screen", "gamebox.startMenu",
         replaced(R"(fonctionName="OPTIONS")", R"(fonctionName="OPTIONZ")"),
         "[ERROR] gamebox.startMenu: BUTTON OPTIONS of STARTMENU opens a missing screen: OPTIONZ"},
        {"foreign particle affector", "smoke.particle", written(foreignAffector),
         "[ERROR] script smoke.particle not fully read: ScriptCompiler - invalid parameters in smoke.particle(7): "
         "Cannot find requested affector type."},
        {"garbled material script", "scenery.material", garbled,
         "[ERROR] script scenery.material not fully read: ScriptCompiler - unexpected token in scenery.material("},
        {"particle material nowhere", "fog.particle", written(foreignMaterialName),
         "[ERROR] can't find particle texture: foreignFogMaterial, no such material or picture, named by particle "
         "template foreignFog of fog.particle"},
        {"environment map without generated shaders", "chrome.material", written(cubicReflection),
         "[ERROR] material foreignChrome (chrome.material) drawn plain, its shaders can't be generated: ", "D3D11"},
        {"cut font", "Verdana.ttf", firstHalf, "[ERROR] can't load font verdana from Verdana.ttf: Could not open font face!", "D3D9", libraryArchive},
        {"font of a glyph the engine would place outside its picture", "Skyward.fontdef",
         replaced("    size 32\n", "    size 32\n    code_points 81-81\n"),
         "[ERROR] can't load font verdana from Verdana.ttf: code point 81 would be placed at 2,32, outside the 64 x 32 "
         "glyph picture", "D3D9", libraryArchive},
        {"garbled font definition", "Skyward.fontdef", garbled, "[ERROR] script Skyward.fontdef not fully read: ",
         "D3D9", libraryArchive},
        {"garbled compositor script", "zarnithPostFX.compositor", garbled,
         "[ERROR] script zarnithPostFX.compositor not fully read: ", "D3D9", libraryArchive},
        {"garbled overlay script", "Skyward.overlay", garbled, "[ERROR] script Skyward.overlay not fully read: ",
         "D3D9", libraryArchive},
        {"garbled shader", "zarnithFlat.frag", garbled,
         "[ERROR] script zarnith.program not fully read: Program 'zarnith/FlatFP' is not supported: 'zarnithFlat.frag' ",
         "D3D11", libraryArchive},
        {"empty environment picture", "ReflectionMap_blurry.dds", nothing,
         "[ERROR] can't load texture ReflectionMap_blurry.dds", "D3D9", libraryArchive},
        // Sides whose product wraps in the engine's 32-bit sizes.
        {"environment picture of 65536 x 65536", "ReflectionMap_blurry.dds",
         [](std::string dds) { return dds.replace(12, 8, std::string("\0\0\1\0\0\0\1\0", 8)); },
         "[ERROR] can't load texture ReflectionMap_blurry.dds: DDS header says 65536 x 65536 pixels in 6 slices, more "
         "than 16384 a side", "D3D11", libraryArchive},
        {"cut sound bank", "data/Sounds/sounds.tzn", firstHalf, "[ERROR] can't open sound bank ", "D3D9", ""},
        {"garbled music bank", "data/Sounds/musics.tzn", garbled, "[ERROR] can't load music: skyward_theme.ogg", "D3D9", ""},
        {"cut language file", "english_localization.xml", firstHalf,
         "[ERROR] language file does not parse, nothing of it used: english_localization.xml"},
        {"cut weapons file", "gamebox.weapons", firstHalf,
         "[ERROR] library file does not parse, nothing of it used: gamebox.weapons"},
        {"gun of 2^31 repeats", "gamebox.weapons", shipGunRepeated("2147483648"),
         "[ERROR] gamebox.weapons: repeater with unusable repeater_number: \"2147483648\""},
        {"gun of 1e30 repeats", "gamebox.weapons", shipGunRepeated("1e30"),
         "[ERROR] gamebox.weapons: repeater with unusable repeater_number: \"1e30\""},
        {"empty game file", "Skyward.game", nothing,
         "[ERROR] game file does not parse, nothing of it used: Skyward.game", "D3D9", gameArchive, false},
        {"wave naming a missing gun", "gamebox.waves", replaced(R"(parentName="Gun_AimedSlow")", R"(parentName="Gun_Gone")"),
         "[ERROR] can't find weapon: Gun_Gone, named by wave Wave_DroneLine of gamebox.waves"},
        {"level wave naming a missing item", "Level01.level", replaced(R"(itemSpawned="Item1_Coin")", R"(itemSpawned="Item_Gone")"),
         "[ERROR] can't find item: Item_Gone, named by wave Wave1 of Level01.level"},
        {"random program script", "zarnith.program", noise, "[ERROR] script zarnith.program not fully read: ", "D3D9", libraryArchive},
        {"random mesh materials", "zarnithMeshes.material", noise, "[ERROR] script zarnithMeshes.material not fully read: ", "D3D11", libraryArchive},
        {"empty program script", "zarnith.program", nothing, "[ERROR] material postProdFX (zarnithPostFX.material) drawn plain, its programs are missing: zarnith/FlatVP, zarnith.program defines no program", "D3D11", libraryArchive},
        {"cut program script", "zarnith.program", firstHalf, "[ERROR] material defaultPicture (Skyward.material) drawn plain, its programs are missing: zarnith/TintedFlatFP", "D3D11", libraryArchive},
        {"cut program script, fixed function", "zarnith.program", firstHalf, "[ERROR] material defaultPicture (Skyward.material) drawn plain, its programs are missing: zarnith/TintedFlatFP", "D3D9", libraryArchive},
        {"empty particle picture", "1up.tga", nothing, "[ERROR] can't load texture 1up.tga"},
        {"random particle picture", "1up.tga", noise, "[ERROR] can't load texture 1up.tga", "D3D11"},
        {"empty engine archive", "data/data.tzn", nothing, "[ERROR] can't open resource location ", "D3D9", ""},
        {"random engine archive", "data/data.tzn", noise, "[ERROR] can't open resource location ", "D3D11", ""},
        {"random sprite plane", "plane1U.mesh", noise, "[ERROR] can't load mesh plane1U.mesh", "D3D9", libraryArchive},
        {"cut sky plane", "skyplane.mesh", firstHalf, "[ERROR] can't load mesh skyplane.mesh", "D3D11", libraryArchive},
        {"cut engine archive", "data/data.tzn", firstHalf, "[ERROR] can't load mesh interro.mesh", "D3D11", ""},
        {"random crosshair mesh", "gui_waypoint.mesh", noise, "[ERROR] can't find crosshair mesh: gui_waypoint.mesh", "D3D9", libraryArchive},
        {"wave naming a missing sound", "gamebox.waves", replaced(R"(startSoundName="bossAlarm.wav")", R"(startSoundName="bossGone.wav")"),
         "[ERROR] can't find sound: bossGone.wav, named by wave Wave_Boss of gamebox.waves"},
        {"controller database a folder", "gamecontrollerdb.txt", nothing, notRegularDatabase, "D3D9", "", true, "game/", folderAt},
        {"controller database a pipe", "gamecontrollerdb.txt", nothing, notRegularDatabase, "D3D11", "", true, "game/", pipeAt},
        {"controller database endless", "gamecontrollerdb.txt", nothing, notRegularDatabase, "D3D9", "", true, "game/", endlessFileAt},
        {"settings of random bytes", settingsFile, noise, "[ERROR] settings file is not UTF-8 text in ", "D3D9", "", true, ""},
        {"settings in UTF-16 without its mark", settingsFile, inUtf16, "[ERROR] settings file is not UTF-8 text in ", "D3D9", "", true, ""},
        // Files that are no regular files, which would hold the start or fill the memory.
        {"settings a pipe", settingsFile, nothing, "/config.ini" + notRegularFile, "D3D11", "", true, "", pipeAt},
        {"settings endless", settingsFile, nothing, "/config.ini" + notRegularFile, "D3D9", "", true, "", endlessFileAt},
        {"high scores a pipe", scoresFile, nothing, "/high.scores" + notRegularFile, "D3D9", "", true, "", pipeAt},
        {"loose sound a pipe", "data/Sounds/SoundFX/item.wav", nothing, "/item.wav" + notRegularFile, "D3D9", "", true, "game/", pipeAt},
        {"loose level endless", "data/Level01.level", nothing, "/Level01.level" + notRegularFile, "D3D11", "", true, "game/", endlessLooseLevelAt},
        {"game archive a folder", "data/game.tzn", nothing, noGame, "D3D9", "", false, "game/", folderAt, true},
        {"data folder a file", "data", nothing, noGame, "D3D11", "", false, "game/", fileAt, true},
        {"high scores a folder", scoresFile + "/scores", written("<PREFS lasName = \"OLD\" />\n"),
         "[ERROR] high-score file is not a file, no score can be kept: ", "D3D9", "", true, ""},
        {"level failing its check", gameArchive, levelRecordFlipped(16, 14), "[ERROR] archive member fails its check (CRC): Level01.level of ", "D3D9", ""},
        {"encrypted level", gameArchive, levelRecordFlipped(8, 6), "[ERROR] archive member encrypted, not readable: Level01.level of ", "D3D11", ""},
        {"trigger linking a missing wave", "Level01.level", replaced(R"(linkedEntityName="sfxEmbers1")", R"(linkedEntityName="Wave_Gone")"),
         "[ERROR] can't find wave: Wave_Gone, named by trigger Trigger3 of Level01.level"},
        {"trigger linking a missing trigger", "Level01.level", replaced(R"(linkedEntityName="Trigger4")", R"(linkedEntityName="Trigger44")"),
         "[ERROR] can't find trigger: Trigger44, named by trigger Trigger5 of Level01.level"},
        {"random sky box picture", "skyboxBlack.dds", noise, "[ERROR] can't load texture skyboxBlack.dds: ", "D3D11", libraryArchive},
        {"every level missing", "Skyward.game", [](const std::string& game) { return std::regex_replace(game, std::regex("<LEVEL name=\""), "<LEVEL name=\"Gone"); },
         "[ERROR] Skyward.game: no level to play, each is missing or left out of the build", "D3D9", gameArchive, false},
        {"start menu without buttons", "gamebox.startMenu", replaced(R"((<MENUSCREEN name="STARTMENU"[^>]*>)[\s\S]*?</MENUSCREEN>)", "$1</MENUSCREEN>"),
         "[ERROR] gamebox.startMenu: MENUSCREEN STARTMENU has no BUTTON", "D3D9", gameArchive, false},
        {"explosion sheet of no columns", "gamebox.explosions", replaced(R"(textureDiv="4 2")", R"(textureDiv="0 2")"),
         "[ERROR] gamebox.explosions: EXPL with unusable textureDiv: \"0 2\""},
        // The drones' shots alone: a shot of size 0 drew its effect's particles
        // in an inverted box, which ends the program in Ogre.
        {"shot of sizes 0 and -2", "gamebox.bullets", replaced(R"(width="1" heigth="1")", R"(width="0" heigth="-2")"),
         "[ERROR] gamebox.bullets: Bullet Shot_Blue with unusable width: \"0\""},
        {"shot outline of NaN and -1", "gamebox.bullets",
         replaced(R"(obbwidth="0.6" obbheigth="0.6")", R"(obbwidth="nan" obbheigth="-1")"),
         "[ERROR] gamebox.bullets: Bullet Shot_Blue with unusable obbheigth: \"-1\""},
        {"title and level name of 10 MB", "Skyward.game", tenMegabyteNames,
         "[ERROR] Skyward.game: gameScreenName over the limit of 256 characters cut"},
        // An author's slips: each named, and play goes on with a value it can live with.
        {"no lives", "Skyward.game", replaced(R"(lives="3")", R"(lives="0")"),
         "[ERROR] Skyward.game: GAMEPLAY with unusable lives: \"0\""},
        {"continues below zero", "Skyward.game", replaced(R"(continues="2")", R"(continues="-1")"),
         "[ERROR] Skyward.game: GAMEPLAY with unusable continues: \"-1\"", "D3D11"},
        {"end of level naming a missing level", "Level01.level",
         replaced(R"(isNextLevel="true"([^>]*)nextLevelName="Next_level")", R"(isNextLevel="false"$1nextLevelName="Level2")"),
         "[ERROR] can't find level: Level2, named by trigger Trigger12 of Level01.level"},
        {"fog density below zero", "Level01.level", replaced(R"(fogDensity="0.0015")", R"(fogDensity="-1")"),
         "[ERROR] Level01.level: Fog with unusable fogDensity: \"-1\"", "D3D11"},
        {"menu entry opening its own screen", "gamebox.startMenu",
         replaced(R"(fonctionName="OPTIONS")", R"(fonctionName="STARTMENU")"),
         "[ERROR] gamebox.startMenu: BUTTON OPTIONS of STARTMENU opens its own screen"},
        // Values the engine takes as the script is read but throws on once
        // they are used: the engine's flame, the title picture, the screen effects.
        {"engine flame of a missing colour picture", "zarnithEffects.particle",
         replaced(R"(particle_system engineFlame\s*\{)", "$&\n affector ColourImage\n {\n  image missingColours.png\n }"),
         "[ERROR] script zarnithEffects.particle not fully read: ScriptCompiler - invalid parameters in "
         "zarnithEffects.particle(401): ColourImage picture missingColours.png can't be read, notFound.jpg shown instead: ",
         "D3D9", libraryArchive},
        {"title animated in no frames", "Skyward.material", replaced("texture splashSkyward.png", "anim_texture splashSkyward.png 0 1"),
         "[ERROR] script Skyward.material not fully read: ScriptCompiler - invalid parameters in Skyward.material(103): "
         "anim_texture of 0 frames, not 1 to 10000, left out", "D3D11", libraryArchive},
        // The engine reads the short form's third word, and turned its clock for ever.
        {"title animated in 1e-30 seconds", "Skyward.material",
         replaced("texture splashSkyward.png", "anim_texture splashSkyward.png 5 1e-30 1"),
         "[ERROR] script Skyward.material not fully read: ScriptCompiler - invalid parameters in Skyward.material(103): "
         "anim_texture of a duration of 1e-30 seconds, not 0 or from 0.001, left out", "D3D9", libraryArchive},
        {"screen effects of 65536 pixels", "zarnithPostFX.compositor", everywhere("target_width target_height", "65536 65536"),
         "[ERROR] script zarnithPostFX.compositor not fully read: ScriptCompiler - invalid parameters in "
         "zarnithPostFX.compositor(6): compositor PostFX left out, its texture scene of 65536 x 65536 pixels", "D3D11",
         libraryArchive},
        // The test's own X server has a desktop of 1920 x 1080.
        {"screen effects scaled 40 times", "zarnithPostFX.compositor",
         everywhere("target_width target_height", "target_width_scaled 40 target_height"),
         "[ERROR] script zarnithPostFX.compositor not fully read: ScriptCompiler - invalid parameters in "
         "zarnithPostFX.compositor(6): compositor PostFX left out, its texture scene of 76800 x 1080 pixels", "D3D9",
         libraryArchive},
        {"screen effects borrowing a missing compositor's picture", "zarnithPostFX.compositor",
         replaced("texture scene target_width target_height PF_R8G8B8", "texture_ref scene Missing scene"),
         "[ERROR] compositor PostFX left out: ", "D3D11", libraryArchive},
        // Particle numbers the engine cannot take, named and left to the
        // engine's own value, or held at a list's limit: the game starts and
        // plays on, where it ended on an assertion or froze.
        {"engine flame from a ring without a hole", "zarnithEffects.particle",
         replaced(R"((particle_system engineFlame[\s\S]*?)emitter Point(\s*\{))", "$1emitter Ring$2\n        inner_width 0"),
         "[ERROR] script zarnithEffects.particle not fully read: ScriptCompiler - invalid parameters in "
         "zarnithEffects.particle(411): particle template engineFlame, emitter Ring: inner_width 0 unusable, above 0 "
         "and below 1 needed, left out", "D3D9", libraryArchive},
        {"embers of infinite height", "zarnithLevelEffects.particle", replaced("particle_height 4", "particle_height 1e39"),
         "[ERROR] script zarnithLevelEffects.particle not fully read: ScriptCompiler - invalid parameters in "
         "zarnithLevelEffects.particle(10): particle template levelEmbers: particle_height 1e39 unusable, from 0 to "
         "1e+06 needed, left out", "D3D11", libraryArchive},
        {"embers of 200 million", "zarnithLevelEffects.particle", replaced("quota 80", "quota 200000000"),
         "[ERROR] script zarnithLevelEffects.particle not fully read: ScriptCompiler - invalid parameters in "
         "zarnithLevelEffects.particle(8): particle template levelEmbers: quota 200000000 over the limit of 10000, "
         "held there", "D3D9", libraryArchive},
        {"ship gun in another letter case", "gamebox.players", replaced(R"(<name Name="Gun_Single")", R"(<name Name="gun_single")"),
         "[ERROR] can't find weapon: gun_single, named by ship PlayerDefault01 of gamebox.players"},
    };
    return rows;
}

// One row a test, so that the rows play side by side.
class ProgramDamagedContent : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ProgramDamagedContent, TheFileIsNamedAndLevelOnePlaysOn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X server (the test command runs under xvfb-run)";
    const DamagedFile& row = damagedFiles()[GetParam()];
    ProgramRun run;
    run.isMemoryCeiled = true; // a quota made whole took 22 GB
    writeSettings(run, row.library);
    if (row.placing) {
        const std::string path = run.folder().path() + row.looseFolder + row.entry;
        boost::filesystem::remove_all(path); // a folder goes with everything in it
        row.placing(path);
    } else if (row.archive.empty())
        run.folder().write(row.looseFolder + row.entry, row.damage(run.folder().read(row.looseFolder + row.entry)));
    else
        ASSERT_TRUE(archiveedit::rewriteEntry(run.gameDir() + row.archive, row.entry, row.damage));
    if (row.endsAtStart) {
        const std::string settings = run.folder().read(settingsFile);
        EXPECT_EQ(run.wait(run.start(), 60), 1) << run.logText();
        EXPECT_NE(run.logText().find(row.expectedLine), std::string::npos) << run.logText();
        EXPECT_EQ(run.folder().read(settingsFile), settings);
        return;
    }
    Player player(run);
    ASSERT_TRUE(player.start());
    player.setPaceFromSplash(player.splashSeconds());
    ASSERT_TRUE(player.waitFor("start menu initialized")) << run.logText();
    player.waitForScreen();
    player.choose();       // "PRESS START"
    player.tap(XK_Return); // Start
    if (!row.isPlayable) { // nothing starts, and the window closes from the menu
        EXPECT_FALSE(player.waitFor("playstate starting time", 10));
        EXPECT_EQ(player.close(), 0) << run.logText();
        EXPECT_NE(run.logText().find(row.expectedLine), std::string::npos) << run.logText();
        return;
    }
    // However long its labels, the menu runs at the pace of the splash and
    // takes both presses.
    ASSERT_TRUE(player.waitFor("playstate starting time")) << run.logText();
    EXPECT_TRUE(player.playMoves()) << hasContent(player.shot(std::string("damaged-") + row.name));
    if (row.entry == "zarnith.program") { // the post effects drawn plain still show the level
        EXPECT_LT(nearWhiteShare(player.capture()), 0.1) << hasContent(player.shot(std::string("washed-") + row.name));
    }
    // In play a close pauses with the menu; the next leaves by its exit entry.
    ASSERT_TRUE(requestWindowClose(player.window));
    EXPECT_TRUE(player.holdsStill()) << hasContent(player.shot(std::string("damaged-paused-") + row.name));
    EXPECT_EQ(player.closeFromPlay(), 0) << run.logText();
    EXPECT_NE(run.logText().find(row.expectedLine), std::string::npos) << run.logText();
}

std::string rowName(const ::testing::TestParamInfo<std::size_t>& info) { return caseName(damagedFiles()[info.param].name); }

INSTANTIATE_TEST_SUITE_P(Rows, ProgramDamagedContent, ::testing::Range<std::size_t>(0, damagedFiles().size()), rowName);

} // namespace
