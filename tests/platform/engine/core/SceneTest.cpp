/*
 * Tests how a World switches scenes: requested loads, progressive loads and loads made on the
 * spot, refused and replaced requests, and which objects live through an unload. The fixture
 * registers two scene builders, loads "Menus" and empties the journal, so a test sees just the
 * hooks its own load sets off. A request returns an operation; later calls to Step do the work,
 * and the operation reports progress, completion and success. Recorder components write their hook
 * calls to the shared journal and let a test plug in callbacks of its own.
 */
#include "LifecycleRecorder.h"
#include "platform/engine/content/FunctionSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace overmatch {
namespace {

using test::AddRecorder;
using test::Journal;
using test::Recorder;
using ::testing::Contains;
using ::testing::ElementsAre;

// Two scenes, "Menus" and "Level", each with one recorded root object named after it.
class Scenes : public ::testing::Test {
protected:
    Journal journal;
    World world;

    void SetUp() override {
        auto source = std::make_shared<FunctionSceneSource>();
        for (std::string name : {"Menus", "Level"}) {
            // The builder runs when its scene is loaded, after the loop has moved on, so the name
            // is captured by value.
            source->Add(name, [this, name](World& w) {
                auto& root = w.CreateDetached(name + "Root");
                AddRecorder(root, journal, name);
                return std::vector<GameObject*>{&root};
            });
        }
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Menus", "Level"});
        world.scenes().LoadNow("Menus");
        // This frame lets the hooks of "Menus" run, Start included, before the journal is emptied;
        // otherwise they would turn up in the first expectation of a test.
        world.Step();
        journal.clear();
    }
};

TEST_F(Scenes, ImmediateLoadSwitchesAtTheStartOfTheNextFrameUnloadingWithHooks) {
    auto op = world.scenes().LoadScene("Level");
    EXPECT_NE(world.Find("MenusRoot"), nullptr);
    EXPECT_FALSE(op->isDone());
    world.Step();
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.Find("MenusRoot"), nullptr);
    EXPECT_NE(world.Find("LevelRoot"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_THAT(journal, ElementsAre("Menus.OnDisable", "Menus.OnDestroy", "Level.Awake", "Level.OnEnable",
                                     "Level.Start"));
}

TEST_F(Scenes, LoadByBuildIndex) {
    // Build indices count from zero in the order given to SetBuildList, so 1 is "Level".
    world.scenes().LoadScene(1);
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
}

TEST_F(Scenes, UnknownNameOrIndexIsLoggedSwitchesNothingAndFails) {
    for (auto op : {world.scenes().LoadScene("PvPMenus"), world.scenes().LoadSceneAsync(7),
                    world.scenes().LoadScene(-1)}) {
        // A refused request comes back already finished and failed, with no frame in between, so
        // code waiting on it is not left hanging.
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->succeeded());
    }
    // Five frames are more than the four a progressive load takes, so a load wrongly started would
    // have switched the scene by now.
    world.Step(5);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
    EXPECT_TRUE(world.log().Contains("'PvPMenus' is not in the build list"));
    EXPECT_TRUE(world.log().Contains("index 7 is not in the build list"));
}

TEST_F(Scenes, ProgressiveLoadRisesToExactlyPointNineHoldsAFrameThenCompletes) {
    auto op = world.scenes().LoadSceneAsync("Level");
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        world.Step();
        seen.push_back(op->progress());
        if (i < 3) {
            EXPECT_FALSE(op->isDone());
        }
    }
    // The values are compared exactly. Adding 0.3f three times as floats gives a value just above
    // 0.9f, so the load must set 0.9f itself rather than reach it by summing.
    EXPECT_THAT(seen, ElementsAre(0.3f, 0.6f, 0.9f, 1.0f));
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
}

TEST_F(Scenes, ProgressiveLoadWaitsAtPointNineUntilActivationIsAllowed) {
    auto op = world.scenes().LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    // Without the hold the load would finish in the fourth frame, so 20 frames show that it really
    // waits.
    world.Step(20);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
}

TEST_F(Scenes, NewRequestReplacesThePendingOneWithALogLine) {
    auto first = world.scenes().LoadSceneAsync("Level");
    world.Step();
    auto second = world.scenes().LoadScene("Menus");
    // The replaced operation fails as soon as the new request is made; no frame has passed since.
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(first->succeeded());
    EXPECT_TRUE(world.log().Contains("replaces the pending load of 'Level'"));
    world.Step(5);
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
}

TEST_F(Scenes, ImmediateLoadReplacesThePendingOneWhichFailsWithALogLine) {
    auto pending = world.scenes().LoadSceneAsync("Level");
    world.Step();
    // LoadNow works without a frame, so its result and the failure of the pending operation can be
    // checked straight away.
    EXPECT_TRUE(world.scenes().LoadNow("Menus"));
    EXPECT_TRUE(pending->isDone()) << "a routine awaiting it goes on";
    EXPECT_FALSE(pending->succeeded());
    EXPECT_TRUE(world.log().Contains("loading scene 'Menus' replaces the pending load of 'Level'"));
    world.Step(5);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
}

// An object with a recorder, spawned as content spawns a copy: built detached, then attached
// to the active scene.
Recorder& Spawn(World& world, Journal& journal, const std::string& name) {
    auto& o = world.CreateDetached(name);
    // The recorder is added while the object is still detached, so it is already there when the
    // object joins the scene.
    auto& r = AddRecorder(o, journal, name);
    world.AttachToScene(o);
    return r;
}

// The root's disable hook makes Shard and its destroy hook makes Debris and Keepsake; destroying
// Debris in turn makes Dust. The unload has to keep going until such late arrivals are gone too,
// sparing Keepsake, which is marked.
TEST_F(Scenes, ObjectsThatUnloadHooksCreateGoWithTheOldSceneUnlessMarkedToSurvive) {
    auto* menus = world.Find("MenusRoot")->GetComponent<Recorder>();
    menus->onDisable = [this](Recorder&) { Spawn(world, journal, "Shard"); };
    menus->onDestroy = [this](Recorder&) {
        // What the debris creates as it goes is the old scene's too.
        Spawn(world, journal, "Debris").onDestroy = [this](Recorder&) { Spawn(world, journal, "Dust"); };
        world.DontDestroyOnLoad(Spawn(world, journal, "Keepsake").gameObject());
    };
    world.scenes().LoadScene("Level");
    world.Step();
    for (const char* gone : {"Shard", "Debris", "Dust"}) {
        EXPECT_EQ(world.Find(gone), nullptr) << gone;
        // An object that was never made would also be missing, so the journal entry proves that it
        // existed and was destroyed with its hooks.
        EXPECT_THAT(journal, Contains(std::string(gone) + ".OnDestroy")) << "destroyed with its hooks";
    }
    EXPECT_NE(world.Find("Keepsake"), nullptr);
    EXPECT_NE(world.Find("LevelRoot"), nullptr);
}

TEST_F(Scenes, UnloadHooksThatCreateWithoutEndAreCutOffWithAnError) {
    // The function refers to itself by reference, so each destroyed Phoenix leaves another with
    // the same hook and the unload would never run out of objects.
    std::function<void(Recorder&)> rise = [&](Recorder&) {
        Spawn(world, journal, "Phoenix").onDestroy = rise;
    };
    world.Find("MenusRoot")->GetComponent<Recorder>()->onDestroy = rise;
    auto op = world.scenes().LoadScene("Level");
    world.Step();
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
    EXPECT_TRUE(
        world.log().Contains("destroy hooks were still creating objects after 100 passes; the 1 they "
                             "created last stay"));
    // The first pass destroys MenusRoot and creates the first Phoenix. Passes 2 to 100 destroy 99
    // of them, and the one created in the last pass stays.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Phoenix.OnDestroy"), World::kMaxUnloadPasses - 1);
    GameObject* last = world.Find("Phoenix");
    ASSERT_NE(last, nullptr);
    // The hook also refers to the local function above, which is gone by the time the fixture
    // destroys the world.
    last->GetComponent<Recorder>()->onDestroy = nullptr;  // the world's teardown would go on creating
}

TEST_F(Scenes, ObjectsMarkedToSurviveStayAndKeepTheirState) {
    auto& keeper = world.CreateObject("Keeper");
    auto& child = world.CreateObject("Part", &keeper);
    world.DontDestroyOnLoad(child);  // marks its root
    auto& plain = world.CreateObject("Plain");
    Ref<GameObject> plainRef(plain);
    world.scenes().LoadScene("Level");
    world.Step();
    // Comparing addresses shows that the same object stayed, not a rebuilt one with the same path.
    EXPECT_EQ(world.Find("Keeper/Part"), &child);
    EXPECT_FALSE(plainRef);
    // The mark holds for later loads too, not just for the first one after it was set.
    world.scenes().LoadScene("Menus");
    world.Step();
    EXPECT_NE(world.Find("Keeper"), nullptr);
}

}  // namespace
}  // namespace overmatch
