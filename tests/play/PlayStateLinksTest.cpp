// The level build passes on a small level: trigger links, wave children and
// riders, an effect riding on a wave, and waves that would ride on themselves.
#include "support/LogCapture.h"
#include "world/WorldTestScene.h"

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "combat/Spawner.h"
#include "combat/Wave.h"
#include "core/Game.h"
#include "play/playState.h"
#include "world/Trigger.h"
#include "world/link.h"
#include "world/sfx.h"

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Returns each link's endName in list order, so link lists can be compared by the names they hold.
std::vector<std::string> endNames(const std::vector<class link*>& links)
{
    std::vector<std::string> names;
    for (const class link* each : links)
        names.push_back(each->endName);
    return names;
}

// The Game singleton is pointed at this fixture's scene manager and player. TearDown deletes the
// triggers and effects held in the state's lists and clears those singleton pointers. Waves stay
// owned by `waves`, while state.waves holds only raw pointers to them.
class LevelBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.sceneManager = world.scene;
        game.player = &player;
    }
    void TearDown() override
    {
        for (Trigger* trigger : state.triggers)
            delete trigger;
        for (sfx* effect : state.sfxList)
            delete effect;
        game.player = nullptr;
        game.sceneManager = nullptr;
    }

    // Incoming links get isForward 1 and outgoing links get 0. All of them start from this trigger
    // and name their target only by endName, which linkEntities resolves.
    Trigger& addTrigger(const std::string& name, std::vector<std::string> in, std::vector<std::string> out)
    {
        Trigger* trigger = newTrigger(1, name);
        state.triggers.push_back(trigger);
        for (bool incoming : {true, false})
            for (const std::string& target : incoming ? in : out) {
                auto* each = new class link("link");
                each->endName = target;
                each->fromEntity = trigger;
                each->isForward = incoming ? 1 : 0;
                (incoming ? trigger->incomingLinks : trigger->outgoingLinks).push_back(each);
            }
        return *trigger;
    }

    // A wave with member 0 on its own node and a spawner with its nodes.
    Wave& addWave(const std::string& name, const std::string& ridesOn = "")
    {
        // The unique_ptr owns the wave, and the name the level build looks up is set through
        // waveName.
        waves.push_back(std::make_unique<Wave>("definition"));
        Wave& wave = *waves.back();
        wave.waveName = name;
        wave.attachedToEntityName = ridesOn;
        wave.members.push_back(new Enemy());
        wave.members.front()->sceneNode = world.scene->getRootSceneNode()->createChildSceneNode();
        wave.spawner = new Spawner();
        // The spawner's nodes exist before attachEntities runs, so that it can re-parent the
        // spawner layer node.
        wave.spawner->createNodes(&wave.members, nullptr, nullptr);
        state.waves.push_back(&wave);
        return wave;
    }

    sfx& addEffect(const std::string& name, const std::string& ridesOn)
    {
        auto* effect = new sfx(name);
        effect->attachedToEntityName = ridesOn;
        effect->sceneNode = world.scene->getRootSceneNode()->createChildSceneNode();
        state.sfxList.push_back(effect);
        return *effect;
    }

    // This is the node the wave's spawner layer hangs under, which shows where attachment placed
    // the wave.
    static Ogre::Node* spawnerParent(const Wave& wave) { return wave.spawner->spawnerLayerNode->getParent(); }

    Game& game = *Game::getSingletonPtr();
    WorldTestScene world;
    Player player;
    playState state;
    std::vector<std::unique_ptr<Wave>> waves;
    LogCapture log;
};

TEST_F(LevelBuild, TriggerLinksFindTheirTargetsOrAreDropped)
{
    Wave& first = addWave("Wave1");
    // Two waves share the name Wave1, so the tests below can check that links resolve to the first
    // one.
    addWave("Wave1");
    sfx& effect = addEffect("sfx1", "");
    Trigger& trigger = addTrigger("Trigger1", {"Trigger2", "TriLost", "Wave1", "Wave9", "sfx1", "player", "Other"},
                                  {"Wave1", "Trig9"});
    Trigger& armer = addTrigger("Trigger2", {}, {});
    Trigger& handed = addTrigger("Trigger3", {"Trigger2"}, {});

    state.linkEntities("default.level"); // the file read when the game lacks the level's own

    // The trigger link went over to the trigger it names, as the link that arms this one.
    ASSERT_EQ(armer.outgoingLinks.size(), 2u);
    // Armer has two outgoing links, one handed over from Trigger1 and one from Trigger3, and the
    // first points back at Trigger1.
    EXPECT_EQ(armer.outgoingLinks[0]->toEntity, &trigger);
    EXPECT_TRUE(armer.linkedObjects.empty() && armer.linkedFrom.empty());
    // Left with no linked objects, the handed-over one is armed by the reset
    // as any such trigger, not only by its arming.
    handed.reset();
    EXPECT_TRUE(handed.isStarted && handed.linkedObjects.empty());

    const struct {
        std::vector<std::string> names;
        std::vector<class link*>& links;
    } lists[] = {
        // A trigger name naming no trigger points to no list after the hand-over.
        {{"TriLost", "Wave1", "sfx1", "player", "Other"}, trigger.incomingLinks},
        {{"Wave1"}, trigger.outgoingLinks},
    };
    for (const auto& list : lists)
        EXPECT_EQ(endNames(list.links), list.names);
    // Index 1 is the Wave1 link, which resolved to the first wave of that name.
    EXPECT_EQ(trigger.incomingLinks[1]->toEntity, &first);
    // "Other" stays in the list but resolves to no entity.
    EXPECT_EQ(trigger.incomingLinks[4]->toEntity, nullptr);

    // Incoming links point forward, outgoing ones back.
    EXPECT_EQ(trigger.linkedObjects, (std::vector<entity*>{&first, &effect, &player}));
    EXPECT_EQ(trigger.linkedFrom, (std::vector<entity*>{&first}));
    EXPECT_EQ(first.linkedFrom, (std::vector<entity*>{&trigger}));
    EXPECT_EQ(first.linkedObjects, (std::vector<entity*>{&trigger}));
    EXPECT_EQ(player.linkedFrom, (std::vector<entity*>{&trigger}));
    // Each error names the missing target, the trigger that named it and the level file.
    EXPECT_TRUE(log.contains("[ERROR] can't find wave: Wave9, named by trigger Trigger1 of default.level"));
    EXPECT_TRUE(log.contains("[ERROR] can't find trigger: Trig9, named by trigger Trigger1 of default.level"));
}

// With isNextLevel false, a known level name becomes the next level, while an unknown name leaves
// it empty and logs one error.
TEST_F(LevelBuild, AnEndOfLevelNamingNoLevelGoesOnAsOneNamingNone)
{
    for (const char* name : {"Level01", "Level02"}) {
        game.levels.push_back(new gameFileEntry);
        game.levels.back()->name = name;
    }
    game.levelName = "Level01";
    game.levelIndex = 0;
    const struct {
        const char* named;
        const char* chosen;
    } cases[] = {{"Level02", "Level02"}, {"Level2", ""}};
    for (const auto& c : cases) {
        // Each round adds another trigger and links all of them again. The Level02 trigger, linked
        // twice, adds no error, which is why exactly one is counted below.
        Trigger& end = addTrigger("Trigger12", {}, {});
        end.type = 3;
        end.isNextLevel = false;
        end.nextLevelName = c.named;
        state.linkEntities("Level01.level");
        end.activate();
        EXPECT_EQ(game.nextLevelName, c.chosen) << c.named;
    }
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.rfind("[ERROR] ", 0) == 0; }),
              1);
    EXPECT_TRUE(log.contains("[ERROR] can't find level: Level2, named by trigger Trigger12 of Level01.level"));
    // The level list lives on the singleton, so it is emptied for later tests.
    for (gameFileEntry* level : game.levels)
        delete level;
    game.levels.clear();
}

TEST_F(LevelBuild, AttachmentsResolveChildrenAndHangRidersUnderTheirWave)
{
    Wave& carrier = addWave("Wave1");
    Wave& rider = addWave("Wave2", "Wave1");
    addWave("Wave1"); // the same name again: the first one wins
    sfx& flame = addEffect("sfx1", "Wave2");
    addEffect("sfx2", "Wave9");
    // Of the children, Wave2 and sfx1 resolve, while Wave7 and sfx8 are dropped. "Other" stays
    // with no entity.
    carrier.children = {{"Wave2", nullptr}, {"Wave7", nullptr}, {"sfx1", nullptr}, {"sfx8", nullptr},
                        {"Other", nullptr}};

    state.attachEntities();

    EXPECT_TRUE(log.contains("Init Attached entities"));
    const std::map<std::string, entity*> children{{"Wave2", &rider}, {"sfx1", &flame}, {"Other", nullptr}};
    EXPECT_EQ(carrier.children, children);
    EXPECT_TRUE(log.contains("[ERROR] attached enemy not found on Wave1"));

    EXPECT_EQ(rider.parentObject, &carrier);
    // The rider's spawner and the node it rides on move under member 0 of the carrier.
    EXPECT_EQ(spawnerParent(rider), carrier.members.front()->sceneNode);
    EXPECT_EQ(rider.spawner->parentNode, carrier.members.front()->sceneNode);
    EXPECT_EQ(flame.parentNode, rider.members.front()->sceneNode);
    EXPECT_EQ(flame.attachedObject, &rider);
    EXPECT_EQ(flame.sceneNode->getParent(), rider.members.front()->sceneNode);
    // sfx2 rides on Wave9, which does not exist, so it stays unattached.
    EXPECT_EQ(state.sfxList[1]->attachedObject, nullptr);
}

TEST_F(LevelBuild, AWaveRidingOnItselfOrOnACycleIsNotAttached)
{
    // This sets up three cases: a wave riding on itself, two waves riding on each other, and a
    // wave listing itself as its own child.
    Wave& self = addWave("Wave1", "Wave1");
    Wave& a = addWave("Wave2", "Wave3");
    Wave& b = addWave("Wave3", "Wave2");
    Wave& parentOfItsChild = addWave("Wave4");
    parentOfItsChild.children = {{"Wave4", nullptr}};

    state.attachEntities();

    EXPECT_EQ(self.parentObject, nullptr);
    // The refused wave's rider name is cleared, and its spawner is not hung under its own member.
    EXPECT_TRUE(self.attachedToEntityName.empty());
    EXPECT_NE(spawnerParent(self), self.members.front()->sceneNode);
    // The first of the cycle lets go; the second rides on it.
    EXPECT_EQ(a.parentObject, nullptr);
    EXPECT_EQ(b.parentObject, &a);
    // A wave naming itself as a child loses the whole child list.
    EXPECT_TRUE(parentOfItsChild.children.empty());
    // Wave3 is left out, because it attached to Wave2.
    for (const char* name : {"Wave1", "Wave2", "Wave4"})
        EXPECT_TRUE(log.contains(std::string("[ERROR] attached enemy not found on ") + name)) << name;
}

} // namespace
