/*
 * Tests how the game's resource locations are listed, added and loaded into Ogre's groups, and
 * what the resource listeners and script checks do with bad input. The fixture resets the Game
 * singleton and scopes the four game groups. Each test builds archives in a TempFolder with the
 * system zip command, calls initResourceLocations and then reads both the managers and the
 * captured log. The script tests write one bad script per case and expect its first error logged
 * once, the object held, trimmed or left out, and the good scripts after it still loaded. The
 * particle tests also play each template to see that quotas and rates stay within maxListElements.
 */
#include "app/ResourceLocations.h"

#include "FuzzWorld.h"
#include "MemoryArchive.h"
#include "app/ParticleParameters.h"
#include "app/ResourceListeners.h"
#include "core/Game.h"
#include "data/XmlFile.h"
#include "data/SampleArchive.h"
#include "platform/TerminationSignals.h"
#include "support/ArchiveEdit.h"
#include "support/LogCapture.h"
#include "support/MemoryCeiling.h"
#include "support/OgreTestRoot.h"
#include "support/ResourceGroupScope.h"
#include "support/TempFolder.h"
#include "world/WorldTestScene.h"

#include <OgreArchiveManager.h>
#include <OgreCompositionTechnique.h>
#include <OgreCompositor.h>
#include <OgreCompositorManager.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreParticleAffector.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystemRenderer.h>
#include <OgreParticleSystemManager.h>
#include <OgreScriptCompiler.h>
#include <OgreTechnique.h>
#include <Overlay/OgreFontManager.h>
#include <Overlay/OgreOverlayManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace {

// The colour is placed as written, so it may also be a variable, as in h.material.
std::string material(const std::string& name, const std::string& colour)
{
    return "material " + name + "\n{\n technique\n {\n  pass\n  {\n   diffuse " + colour + "\n  }\n }\n}\n";
}

// Zips the contents of source, not the folder itself, into archive, both taken relative to the
// TempFolder; a zip command must be on the shell's path.
void zipFolder(const TempFolder& folder, const std::string& source, const std::string& archive)
{
    boost::filesystem::create_directories(boost::filesystem::path(folder.path() + archive).parent_path());
    // The paths are single-quoted for the shell, so spaces in the temporary path survive.
    const std::string command = "cd '" + folder.path() + source + "' && zip -q -r '" + folder.path() + archive + "' .";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

class ResourceLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sharedTestRoot();
        installResourceListeners();
        // resetDefaults and an empty preferenceFolder keep an earlier test's settings out; with no
        // preference folder the location list has no tenth entry.
        game.resetDefaults();
        game.preferenceFolder.clear();
    }
    void TearDown() override
    {
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        // Shared/Twice is removed only if a test left it in Media, so later tests can define that
        // name again.
        if (materials.getByName("Shared/Twice", "Media"))
            materials.remove("Shared/Twice", "Media");
    }

    // The four groups that initResourceLocations fills are scoped here, so each test starts
    // without them.
    ResourceGroupScope groups{{"Media", "GAMERSC", "media", "GAMERSC_materials"}};
    TempFolder program;
    LogCapture log;
    // The single Game instance, which the tests change in place.
    Game& game = *Game::getSingletonPtr();
};

} // namespace

// The fuzz programs' check of each input: a reader that never opens an input
// holding bytes is found; an empty input need not be opened.
TEST(FuzzHarness, AReaderThatNeverOpensItsInputIsFound)
{
    const ResourceGroupScope group{{"FUZZ"}};
    // FUZZ serves input.xml, the name the first reader below opens.
    fuzzWorld().addInputGroup("FUZZ", "input.xml", {});
    const std::uint8_t bytes[] = {'<', 'a', '/', '>'};
    EXPECT_TRUE(fuzzWorld().readsInput(bytes, sizeof bytes, [] {
        Ogre::ResourceGroupManager::getSingleton().openResource("input.xml", "FUZZ");
    }));
    // Non-empty bytes with a reader that opens nothing must be reported as false.
    EXPECT_FALSE(fuzzWorld().readsInput(bytes, sizeof bytes, [] {}));
    // With zero bytes, a reader that opens nothing still passes.
    EXPECT_TRUE(fuzzWorld().readsInput(bytes, 0, [] {}));
}

TEST(ResourceLocationList, PreferenceFolderIsAddedOnlyWhenKnown)
{
    // Nine locations without a preference folder and ten with one; the game folder is joined by
    // plain concatenation, as "/g//" becoming "/g///data/data.tzn" shows.
    EXPECT_EQ(gameResourceLocations("/g//", "").size(), 9u);
    const std::vector<ResourceLocation> all = gameResourceLocations("/g//", "/prefs/");
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[1].path, "/g///data/data.tzn");
    EXPECT_EQ(all[1].type, "Zip");
    EXPECT_EQ(all[1].group, "Media");
    // The last game location goes to the lower-case "media" group, which is distinct from "Media".
    EXPECT_EQ(all[8].group, "media");
    // The preference folder comes last, as a GAMERSC location.
    EXPECT_EQ(all[9].path, "/prefs/");
    EXPECT_EQ(all[9].group, "GAMERSC");
}

TEST(ResourceListeners, OnlyResourceNameEventsAreHandled)
{
    MyScriptCompilerListener listener;
    Ogre::ScriptCompilerEvent resourceName("processResourceName");
    Ogre::ScriptCompilerEvent other("getMaterialName");
    // Only processResourceName is handled, and the listener takes null compiler and return
    // arguments for it.
    EXPECT_TRUE(listener.handleEvent(nullptr, &resourceName, nullptr));
    EXPECT_FALSE(listener.handleEvent(nullptr, &other, nullptr));
    UsePreviousResourceLoadingListener loading;
    // With null arguments, resourceCollision returns false.
    EXPECT_FALSE(loading.resourceCollision(nullptr, nullptr));
}

TEST_F(ResourceLocationsTest, DuplicateMaterialKeepsTheOneParsedFirst)
{
    // The same material with two colours in two archives: data.tzn goes to Media and game.tzn to
    // GAMERSC, and the one parsed first must win.
    program.write("media/first.material", material("Shared/Twice", "1 0 0"));
    program.write("gamersc/second.material", material("Shared/Twice", "0 0 1"));
    zipFolder(program, "media", "data/data.tzn");
    zipFolder(program, "gamersc", "data/game.tzn");
    // Two more archives hold the same script again, so it is met more than twice.
    ASSERT_EQ(std::system(("cd '" + program.path() + "media' && zip -q '" + program.path() + "data/Extensions.tzn' first.material").c_str()), 0);
    ASSERT_EQ(std::system(("cd '" + program.path() + "media' && zip -q '" + program.path() + "Codec_ss.tzn' first.material").c_str()), 0);

    initResourceLocations(game, program.path() + "/");

    Ogre::MaterialPtr kept = Ogre::MaterialManager::getSingleton().getByName("Shared/Twice", "Media");
    ASSERT_TRUE(kept);
    // The kept material's group is Media, the group of data.tzn.
    EXPECT_EQ(kept->getGroup(), "Media");
    EXPECT_EQ(game.extensionPath, "Extensions/");
    EXPECT_TRUE(log.contains("resources paths initialized"));
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("GAMERSC_materials"));
}

TEST_F(ResourceLocationsTest, MissingArchivesAreLoggedAndSkipped)
{
    // A data folder with a loose file and no archives in it.
    program.write("data/readme.txt", "no archives here");
    initResourceLocations(game, program.path() + "/");
    // Each missing archive is logged with its full path, the folder passed in followed by the
    // archive's path, and then skipped.
    EXPECT_TRUE(log.contains("[ERROR] resource location not found: " + program.path() + "//data/data.tzn"));
    EXPECT_TRUE(log.contains("[ERROR] resource location not found: " + program.path() + "//Codec_ss.tzn"));
    EXPECT_TRUE(log.contains("resources paths initialized"));
    // The locations after the missing ones are still added: the loose readme.txt is found in
    // GAMERSC.
    EXPECT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExists("GAMERSC", "readme.txt"));
}

// A quit signal stops the check of a member, which is handed on unchecked.
TEST(ArchiveMembers, AQuitLeavesTheCheckOfAMember)
{
    sharedTestRoot();
    installResourceListeners();
    const ResourceGroupScope scope{{"GAMERSC"}};
    const TempFolder program;
    LogCapture log;
    program.write("member/m.txt", "kept bytes");
    zipFolder(program, "member", "m.zip");
    // The member's stored entry is altered so that its check would fail; the test then expects no
    // check error.
    program.write("m.zip", archiveedit::flippedEntryField(program.read("m.zip"), "m.txt", 16, 14, 1));
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    createResourceGroupOnce("GAMERSC");
    groups.addResourceLocation(program.path() + "m.zip", "Zip", "GAMERSC");
    groups.initialiseResourceGroup("GAMERSC");
    // With the handlers installed, raising SIGTERM records a quit instead of ending the process.
    platform::catchTerminationSignals();
    std::raise(SIGTERM);
    // The member is opened after the quit, so its check is cut short and its bytes come back as
    // written.
    const std::string read = groups.openResource("m.txt", "GAMERSC")->getAsString();
    platform::catchTerminationSignals(); // the quit forgotten by the tests after this one
    // Default handling is restored for both signals, so later tests stop on them normally.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(read, "kept bytes");
    // No CRC error is logged, which shows that the check did not finish.
    EXPECT_FALSE(log.containsPrefix("[ERROR] archive member fails its check (CRC): m.txt"));
}

TEST(GameResourceGroups, OnlyTheGamesGroupsShareTheGlobalPool)
{
    ResourceGroupScope groups{{"Media", "GAMERSC", "GAMERSC_materials", "ini"}};
    const std::pair<const char*, bool> cases[] = {
        {"Media", true}, {"GAMERSC", true}, {"GAMERSC_materials", false}, {"ini", false}};
    Ogre::ResourceGroupManager& manager = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& [group, global] : cases) {
        createResourceGroupOnce(group);
        createResourceGroupOnce(group); // a second call keeps the first group
        // Media and GAMERSC are in the global pool; the other two groups are not.
        EXPECT_EQ(manager.isResourceGroupInGlobalPool(group), global) << group;
    }
}

// Found by search, a mesh moves into the group that holds it; the group gone,
// the mesh's name must be free again for the next test or game to use.
TEST(GameResourceGroups, AMeshFoundBySearchLeavesNoNameBehindWithItsGroup)
{
    // The scene is made before the block, so the groups and the folder go while it still exists.
    WorldTestScene world;
    {
        TempFolder media;
        // The mesh bytes are the sample archive's interro.mesh, under a new name.
        media.write("searched.mesh", sampleArchiveText("data.tzn", "interro.mesh"));
        // Declared after media, groups is destroyed first, so the group goes before the folder it
        // points at.
        ResourceGroupScope groups{{"Media"}};
        ResourceGroupScope::addFolder(media.path(), "Media");
        // createEntity is given no group, so the mesh is found by search.
        world.scene->createEntity("searched.mesh");
    }
    // Looked up in any group, the name must be unknown once Media is gone.
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().getResourceByName("searched.mesh", Ogre::RGN_AUTODETECT));
}

// A script Ogre cannot fully read is named once, at its first error, and the
// scripts after it still load.
TEST_F(ResourceLocationsTest, EachScriptWithErrorsIsNamedOnceAndTheRestLoads)
{
    // Vortex3D is an affector type the engine does not know.
    program.write("gamersc/a.particle", "particle_system Test/Foreign\n{\n affector Vortex3D\n {\n }\n}\n");
    // Two bad colours, red and green, yet only one error line for this script is expected.
    program.write("gamersc/b.material", "material Test/Unreadable\n{\n technique\n {\n  pass\n  {\n"
                                        "   diffuse red\n   ambient green\n  }\n }\n}\n");
    program.write("gamersc/e.material", "set\n");                               // the parser throws
    program.write("gamersc/o.material", "import x");             // the parser read past the end
    program.write("gamersc/f.material", "c\n{\n d\n {\n  l $n\n }\n"); // Ogre's compiler crashed
    program.write("gamersc/k.material", "a{}b{c $d}\n"); // so did it here: "}b" is a word
    // Each abstract material holds the one before twice: 2^30 nodes expanded.
    std::string doubling = "abstract material A0\n{\n technique\n {\n }\n}\n";
    // Each A<i> uses A<i-1> as the base of both a technique and a pass, so the expansion doubles
    // at each of the 30 levels; the 200000-node limit stops it before any of it is compiled.
    for (int i = 1; i <= 30; ++i)
        doubling += "abstract material A" + std::to_string(i) + "\n{\n technique : A" + std::to_string(i - 1)
                    + "\n {\n }\n pass : A" + std::to_string(i - 1) + "\n {\n }\n}\n";
    program.write("gamersc/g.material", doubling);
    // $a is set to a value that holds $a, so each expansion grows it without end, and the same
    // node limit catches it.
    program.write("gamersc/h.material", "set $a \"$a x\"\n" + material("Test/Endless", "$a"));
    // i.material imports itself, yet its material still loads.
    program.write("gamersc/i.material", "import * from \"i.material\"\n" + material("Test/ImportsItself", "1 0 0"));
    // Self-inheritance and a two-step loop in one script: all three are left out and only
    // Test/BesideSelf is made.
    program.write("gamersc/q.material", "material Test/Self : Test/Self\n{\n}\nmaterial Test/Loop1 : Test/Loop2\n{\n}\n"
                                        "material Test/Loop2 : Test/Loop1\n{\n}\n" + material("Test/BesideSelf", "1 0 0"));
    // The range up to 4294967295 and the malformed x-1 are held to 0-8191, which is 8192 glyphs.
    program.write("gamersc/r.fontdef", "font Test/Wide\n{\n type truetype\n source none.ttf\n"
                                       " code_points 0-4294967295 x-1 65-90\n}\n"); // made glyphs for ever
    program.write("gamersc/s.compositor", "compositor Test/SelfRef\n{\n technique\n {\n  texture_ref scene Test/SelfRef "
                                          "scene\n  target_output\n  {\n   input previous\n  }\n }\n}\n"); // froze
    std::string nowhere;
    for (const std::string target : {"nowhere", ""}) // each threw at its first frame
        nowhere += "compositor Test/Nowhere" + target + "\n{\n technique\n {\n  target " + target
                   + "\n  {\n  }\n  target_output\n  {\n  }\n }\n}\n";
    program.write("gamersc/w.compositor", nowhere);
    // Sixteen 8192 x 8192 textures at 4 bytes a pixel are 256 MB each, 4096 MB in all, which is
    // past the 512 MB limit.
    std::string huge = "compositor Test/Huge\n{\n technique\n {\n";
    for (int i = 0; i < 16; ++i)
        huge += "  texture t" + std::to_string(i) + " 8192 8192 PF_A8R8G8B8\n";
    program.write("gamersc/t.compositor", huge + "  target_output\n  {\n   input previous\n  }\n }\n}\n");
    std::string passes, targets;
    // 40 passes and 40 target passes; each list is kept to its first 32.
    for (int i = 0; i < 40; ++i)
        passes += "  pass\n  {\n  }\n", targets += "  target t\n  {\n  }\n";
    program.write("gamersc/u.material", "material Test/Passes\n{\n technique\n {\n" + passes + " }\n}\n");
    program.write("gamersc/v.compositor", "compositor Test/Targets\n{\n technique\n {\n  texture t 64 64 PF_A8R8G8B8\n"
                                          + targets + "  target_output\n  {\n  }\n }\n}\n");
    program.write("gamersc/v.material", "material Test/NoPass\n{\n technique\n {\n }\n}\n"); // its panels stopped it
    program.write("gamersc/x.material", "material Test/Holder\n{\n overlay Test/Held\n {\n }\n}\n"); // built half
    program.write("gamersc/y.fontdef", "font Test/Twice\n{\n}\nfont Test/Twice\n{\n}\n"); // the second crashed
    // The expected orders below are 650 for 65536, 650 for "655m" and 0 for -1, all from one
    // script that logs only its first fault.
    program.write("gamersc/j.overlay", "overlay Test/Deep\n{\n zorder 65536\n}\noverlay Test/Deeper\n{\n zorder 655m\n}\n"
                                       "overlay Test/Below\n{\n zorder -1\n}\n"); // Ogre stopped the program
    program.write("gamersc/l.overlay", "element Test/Unset Panel\n{\n left $unset\n inner Test/Inner Panel\n {\n"
                                       "  top $unset\n }\n}\n"); // and read a null node
    program.write("gamersc/z.compositor", "compositor Test/Unset\n{\n technique\n {\n  texture $unset\n  target_output\n"
                                          "  {\n   input previous\n  }\n }\n}\n"); // read a value it lacked
    program.write("gamersc/m.particle", "affector Alone Point\n{\n}\n"); // and built into nothing
    program.write("gamersc/n.particle", "particle_system Test/Negative\n{\n particle_height -5\n}\n"); // stopped
    program.write("gamersc/c.particle", "particle_system Test/Kept\n{\n}\n");
    program.write("gamersc/d.material", material("Test/KeptMaterial", "1 0 0"));
    // Listed in this order, the good scripts are parsed after the bad ones.
    boost::filesystem::create_directories(program.path() + "data");
    // Each name is listed by hand, so a script added above must also be added to this command, or
    // it does not go into game.tzn.
    ASSERT_EQ(std::system(("cd '" + program.path() + "gamersc' && zip -q '" + program.path()
                           + "data/game.tzn' a.particle b.material e.material o.material f.material k.material g.material h.material i.material q.material r.fontdef s.compositor t.compositor w.compositor u.material v.compositor v.material x.material y.fontdef j.overlay l.overlay z.compositor m.particle n.particle "
                           "c.particle d.material")
                              .c_str()),
              0);

    // The overlay system must exist before the scripts are read, for j.overlay, l.overlay and
    // x.material's overlay.
    sharedTestOverlaySystem();
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    initResourceLocations(game, program.path() + "/");

    EXPECT_TRUE(log.contains("[ERROR] script a.particle not fully read: ScriptCompiler - invalid parameters in "
                             "a.particle(3): Cannot find requested affector type."));
    // Counted rather than merely searched for, to prove the script is named only once.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.rfind("[ERROR] script b.material", 0) == 0; }),
              1);
    EXPECT_TRUE(log.containsPrefix("[ERROR] script b.material not fully read: ScriptCompiler - "));
    EXPECT_TRUE(log.contains("[ERROR] script e.material not fully read: expected variable name at line 1"));
    EXPECT_TRUE(log.contains("[ERROR] script o.material not fully read: expected import source at line 1"));
    EXPECT_TRUE(log.contains("[ERROR] script f.material not fully read: braces and quotes do not pair up, read up "
                             "to a brace left open at line 2"));
    EXPECT_TRUE(log.contains("[ERROR] script k.material not fully read: braces and quotes do not pair up, read up "
                             "to a brace inside a word at line 1"));
    // Both scripts are stopped before anything is compiled, with the same message.
    for (const char* script : {"g.material", "h.material"})
        EXPECT_TRUE(log.contains("[ERROR] script " + std::string(script) + " not fully read: its objects' bases and "
                                 "variables would expand it past 200000 nodes, nothing of it compiled"));
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().getByName("Test/ImportsItself", "GAMERSC"));
    EXPECT_TRUE(log.contains("[ERROR] script q.material not fully read: material Test/Self of q.material(1) "
                             "inherits from itself, left out"));
    // Of q.material, only Test/BesideSelf exists afterwards.
    for (const char* name : {"Test/Self", "Test/Loop1", "Test/Loop2", "Test/BesideSelf"})
        EXPECT_EQ(bool(Ogre::MaterialManager::getSingleton().getByName(name, "GAMERSC")),
                  std::string(name) == "Test/BesideSelf") << name;
    // Each pair is a fault word and the place plus message; the script's name is cut from the
    // place at its "(".
    for (const auto& [fault, where] : std::vector<std::pair<std::string, std::string>>{ // "": invalid parameters
             {"", "r.fontdef(5): font Test/Wide: code_points 0-4294967295 x-1 65-90 not ranges within Unicode's last "
                  "point and 8192 glyphs, held at 0-8191"},
             {"", "s.compositor(1): compositor Test/SelfRef left out, its texture scene refers to its own scene"},
             {"", "t.compositor(1): compositor Test/Huge left out, its textures would take 4096 MB, over 512 MB"},
             {"", "w.compositor(1): compositor Test/Nowherenowhere left out, its target names a texture nowhere it "
                  "does not define"},
             {"", "u.material(1): material Test/Passes: a technique of 40 passes, those past 32 left out"},
             {"", "v.compositor(1): compositor Test/Targets: a technique of 40 target passes, those past 32 left out"},
             {"", "v.material(1): material Test/NoPass left out, no technique of it has a pass"},
             {"unexpected token", "x.material(3): inside another object, where it can't stand, not read"},
             {"object allocation error", "y.fontdef(4): font Test/Twice defined before, the first kept"}})
        EXPECT_TRUE(log.contains("[ERROR] script " + where.substr(0, where.find('('))
                                 + " not fully read: ScriptCompiler - "
                                 + (fault.empty() ? "invalid parameters" : fault) + " in " + where)) << where;
    const Ogre::FontPtr wide = Ogre::FontManager::getSingleton().getByName("Test/Wide", "GAMERSC");
    ASSERT_TRUE(wide);
    // The range list is held to 0-8191, and the font is then removed so a later test can make
    // Test/Wide again.
    EXPECT_EQ(wide->getCodePointRangeList(), Ogre::Font::CodePointRangeList({{0, 8191}}));
    Ogre::FontManager::getSingleton().remove(wide);
    for (const char* name : {"Test/SelfRef", "Test/Huge", "Test/Nowherenowhere", "Test/Nowhere"})
        EXPECT_FALSE(Ogre::CompositorManager::getSingleton().getByName(name, "GAMERSC")) << name;
    const Ogre::MaterialPtr manyPasses = Ogre::MaterialManager::getSingleton().getByName("Test/Passes", "GAMERSC");
    // Read as 0 when the material is missing, so the count also shows that it was kept.
    EXPECT_EQ(manyPasses ? manyPasses->getTechnique(0)->getPasses().size() : 0, 32u);
    const Ogre::CompositorPtr manyTargets = Ogre::CompositorManager::getSingleton().getByName("Test/Targets", "GAMERSC");
    EXPECT_EQ(manyTargets ? manyTargets->getTechnique(0)->getTargetPasses().size() : 0, 32u);
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().getByName("Test/NoPass", "GAMERSC"));
    EXPECT_FALSE(overlays.getByName("Test/Held"));
    ASSERT_TRUE(overlays.getByName("Test/Deep"));
    EXPECT_EQ(overlays.getByName("Test/Deep")->getZOrder(), 650);
    EXPECT_TRUE(log.contains("[ERROR] script j.overlay not fully read: ScriptCompiler - invalid parameters in "
                             "j.overlay(3): zorder 65536 outside 0 to 650, drawn at 650"));
    EXPECT_TRUE(log.containsPrefix("[ERROR] script l.overlay not fully read: ScriptCompiler - "));
    // The second argument true looks the element up among templates; the elements are still made
    // despite the error.
    EXPECT_TRUE(overlays.hasOverlayElement("Test/Unset", true));
    EXPECT_TRUE(log.containsPrefix("[ERROR] script z.compositor not fully read: ScriptCompiler - "));
    EXPECT_TRUE(Ogre::CompositorManager::getSingleton().getByName("Test/Unset", "GAMERSC"));
    // Each script logs its first fault; the engine reads "655m" as 655, "-1" as its largest number.
    EXPECT_EQ(overlays.getByName("Test/Deeper")->getZOrder(), 650);
    EXPECT_EQ(overlays.getByName("Test/Below")->getZOrder(), 0);
    // These overlays and elements are destroyed here, so their names are free for later tests.
    for (const char* overlay : {"Test/Deep", "Test/Deeper", "Test/Below"})
        overlays.destroy(overlay);
    for (const char* element : {"Test/Inner", "Test/Unset"})
        if (overlays.hasOverlayElement(element, true))
            overlays.destroyOverlayElement(element, true);
    EXPECT_TRUE(log.contains("[ERROR] script m.particle not fully read: ScriptCompiler - unexpected token in "
                             "m.particle(1): outside a particle system, not read"));
    EXPECT_TRUE(log.contains("[ERROR] script n.particle not fully read: ScriptCompiler - invalid parameters in "
                             "n.particle(3): particle template Test/Negative: particle_height -5 unusable, from 0 "
                             "to 1e+06 needed, left out"));
    // The two good scripts, parsed after all the bad ones, still load.
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().getByName("Test/KeptMaterial", "GAMERSC"));
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    EXPECT_TRUE(particles.getTemplate("Test/Kept"));
    // Templates are removed by name when present, so a later test can define them again.
    for (const char* name : {"Test/Foreign", "Test/Kept", "Test/Negative"})
        if (particles.getTemplate(name))
            particles.removeTemplate(name);
}

// A number a particle system, emitter or affector cannot take is named with
// its script, its template and the parameter, and the template plays with the
// engine's own value; a quota or a rate past the limit of a list is held there.
TEST_F(ResourceLocationsTest, ParticleNumbersTheEngineCannotTakeAreNamedAndTheTemplatesPlay)
{
    // The message endings the rows expect, each naming the accepted range and what is done with
    // the value.
    const std::string life = "unusable, from 0 to 1000 needed, left out";
    const std::string size = "unusable, from 0 to 1e+06 needed, left out";
    const std::string reach = "unusable, from -1e+06 to 1e+06 needed, left out";
    const std::string anyNumber = "unusable, from -1e+18 to 1e+18 needed, left out";
    const std::string insideUnit = "unusable, above 0 and below 1 needed, left out";
    const std::string held = "over the limit of 10000, held there";
    const std::string normal = "unusable, a direction of length 1 needed, left out";
    struct Row {
        std::string object; // empty: the system itself
        std::string property;
        std::string said;
    };
    // Each row is one script: object and property place the line, and said is the expected end of
    // its error message.
    const std::vector<Row> rows = {
        {"emitter Point", "time_to_live -1", life}, {"emitter Point", "time_to_live_min -1", life},
        {"emitter Ring", "inner_width 0", insideUnit}, {"emitter Ring", "inner_height 1", insideUnit},
        {"emitter HollowEllipsoid", "inner_depth 2", insideUnit}, {"emitter Point", "velocity_min nan", reach},
        // The engine copies a template's values at six digits: 1 in the system played.
        {"emitter Ring", "inner_width 0.9999999", insideUnit},
        {"emitter HollowEllipsoid", "inner_depth 0.9999999", insideUnit},
        {"", "particle_width nan", size}, {"", "particle_height 1e39", size},
        {"emitter Point", "angle nan", anyNumber}, {"emitter Box", "height nan", reach},
        {"emitter Box", "depth 1e39", reach}, {"emitter Ellipsoid", "width 1e39", reach},
        {"emitter Point", "position nan 0 0", reach}, {"emitter Cylinder", "velocity 3e38", reach},
        {"affector LinearForce", "force_vector 0 nan 0", reach},
        {"affector DirectionRandomiser", "randomness nan", reach}, {"affector Scaler", "rate nan", reach},
        // Scaled by a level, or added up over a life, these overflow a box.
        {"", "particle_width 1e18", size}, {"emitter Point", "velocity 1e18", reach},
        {"affector LinearForce", "force_vector 0 1e18 0", reach},
        {"emitter Point", "time_to_live_max 1e9", "over the limit of 1000, held there"},
        {"", "iteration_interval 1e-10", "unusable, 0, or from 0.001 to 1e+18 needed, left out"},
        {"", "renderer sprites", "unusable, a renderer type of billboard needed, left out"},
        {"", "quota 200000000", held}, {"", "emit_emitter_quota 100000000", held},
        {"", "quota 2000000001e-45", held}, // the engine reads the count's digits, up to the "e"
        {"emitter Point", "emission_rate 100000", held},
        {"affector DeflectorPlane", "bounce 1.5", "unusable, from -1 to 1 needed, left out"},
        {"affector DeflectorPlane", "plane_normal 0 1 1", normal}, {"affector DeflectorPlane", "plane_normal 0 0 0", normal}};
    // ParticleFX supplies the emitter and affector types the rows use.
    sharedTestRoot().loadPlugin(std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string objects = row.object.empty() ? row.property : row.object + "\n{\n" + row.property + "\n}";
        program.write("gamersc/p" + std::to_string(i) + ".particle",
                      "particle_system Test/P" + std::to_string(i) + "\n{\n" + objects + "\n}\n");
    }
    // All scripts go into one game.tzn, read by the single call below.
    zipFolder(program, "gamersc", "data/game.tzn");
    initResourceLocations(game, program.path() + "/");

    WorldTestScene world;
    ceilMemory(); // for this process's life: a quota made whole took 22 GB
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::string script = "p" + std::to_string(i) + ".particle";
        const std::string name = "Test/P" + std::to_string(i);
        EXPECT_TRUE(log.contains("[ERROR] script " + script + " not fully read: ScriptCompiler - invalid parameters in "
                                 + script + "(" + (row.object.empty() ? "3" : "5") + "): particle template " + name
                                 + (row.object.empty() ? "" : ", " + row.object) + ": " + row.property + " " + row.said))
            << row.property;
        // Each template is played, not just parsed, to show that the values left in it are usable.
        Ogre::ParticleSystem* system = world.scene->createParticleSystem(name + "/Played", name);
        world.addNode()->attachObject(system);
        // Thirty updates of 1/30 s play one second, with transforms refreshed before each update.
        for (int frame = 0; frame < 30; ++frame) {
            world.updateTransforms();
            system->_update(1.0f / 30.0f);
        }
        // Quotas and each emitter's rate must end at or below maxListElements, whether held there
        // or not.
        EXPECT_LE(system->getParticleQuota(), maxListElements) << row.property;
        EXPECT_LE(system->getEmittedEmitterQuota(), maxListElements) << row.property;
        for (unsigned short e = 0; e < system->getNumEmitters(); ++e) {
            EXPECT_LE(system->getEmitter(e)->getEmissionRate(), maxListElements) << row.property;
        }
        // The template is removed once it has been played; the system stays in the scene until
        // world goes.
        particles.removeTemplate(name);
    }
}

// Every number a particle system, its renderer, an emitter or an affector of
// any type the engine offers takes has its rule.
TEST(ParticleParameterRules, EveryNumericParameterOfEveryTypeHasOne)
{
    sharedTestRoot().loadPlugin(std::string(ZARNITH_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
    WorldTestScene world;
    // A system with quota 10 gets one emitter and one affector of every type the engine has
    // registered.
    Ogre::ParticleSystem* system = world.scene->createParticleSystem("Test/AllTypes", 10);
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    for (auto types = particles.getEmitterFactoryIterator(); types.hasMoreElements(); types.moveNext())
        system->addEmitter(types.peekNextKey());
    for (auto types = particles.getAffectorFactoryIterator(); types.hasMoreElements(); types.moveNext())
        system->addAffector(types.peekNextKey());
    // The system and its renderer have parameters too, and they are checked along with the
    // emitters and affectors.
    std::vector<const Ogre::StringInterface*> objects = {system, system->getRenderer()};
    for (unsigned short i = 0; i < system->getNumEmitters(); ++i)
        objects.push_back(system->getEmitter(i));
    for (unsigned short i = 0; i < system->getNumAffectors(); ++i)
        objects.push_back(system->getAffector(i));
    for (const Ogre::StringInterface* object : objects)
        for (const Ogre::ParameterDef& parameter : object->getParameters()) {
            // Only bool and string parameters are exempt; every other type needs a rule under the
            // parameter's name.
            if (parameter.paramType != Ogre::PT_BOOL && parameter.paramType != Ogre::PT_STRING) {
                EXPECT_TRUE(hasParticleParameterRule(parameter.name)) << parameter.name;
            }
        }
}
