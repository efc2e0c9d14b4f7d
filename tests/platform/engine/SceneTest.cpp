/*
 * Switches a World between two scenes built by functions and checks when the switch happens, what
 * the load operation reports and which hooks run. A request returns an operation at once, and the
 * frames run by Step carry it out. The fixture starts in "Menus" with an empty journal, so the
 * hooks recorded afterwards belong to the test's own steps.
 */
#include "LifecycleRecorder.h"
#include "platform/engine/FunctionSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using testing::AddRecorder;
using testing::Journal;
using ::testing::ElementsAre;

// Two scenes, "Menus" and "Level", each with one recorded root object named after it.
class Scenes : public ::testing::Test {
protected:
    Journal journal;
    World world;

    void SetUp() override {
        auto source = std::make_shared<FunctionSceneSource>();
        for (std::string name : {"Menus", "Level"}) {
            // The builder runs later, when the scene is loaded, so it holds its own copy of name;
            // the loop's variable is gone by then.
            source->Add(name, [this, name](World& w) {
                auto& root = w.CreateDetached(name + "Root");
                AddRecorder(root, journal, name);
                return std::vector<GameObject*>{&root};
            });
        }
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Menus", "Level"});
        world.scenes().LoadNow("Menus");
        // Lets the Menus root get through its first frame, so that its start-up hooks are in the
        // journal before it is cleared.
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
    // The old scene is taken down completely before the new one wakes, and Start comes within the
    // same step.
    EXPECT_THAT(journal, ElementsAre("Menus.OnDisable", "Menus.OnDestroy", "Level.Awake", "Level.OnEnable",
                                     "Level.Start"));
}

TEST_F(Scenes, LoadByBuildIndex) {
    world.scenes().LoadScene(1);
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
}

TEST_F(Scenes, UnknownNameOrIndexIsLoggedSwitchesNothingAndFails) {
    // A name not in the list, an index past its end (0 and 1 exist) and a negative index. Each
    // gives an operation that is already done but failed, so a caller waiting on isDone is not
    // left hanging.
    for (auto op : {world.scenes().LoadScene("PvPMenus"), world.scenes().LoadSceneAsync(7),
                    world.scenes().LoadScene(-1)}) {
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->succeeded());
    }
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
    // The floats are compared exactly. Adding 0.3f three times gives a value just above 0.9f, so a
    // load that summed its steps would fail here.
    EXPECT_THAT(seen, ElementsAre(0.3f, 0.6f, 0.9f, 1.0f));
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Level");
}

TEST_F(Scenes, ProgressiveLoadWaitsAtPointNineUntilActivationIsAllowed) {
    auto op = world.scenes().LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    // Far more than the four frames a free load needs, so it is the flag that holds it.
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
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(first->succeeded());
    EXPECT_TRUE(world.log().Contains("replaces the pending load of 'Level'"));
    // Enough frames for the dropped load of "Level" to have finished, had it still been running.
    world.Step(5);
    EXPECT_TRUE(second->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
}

TEST_F(Scenes, ObjectsMarkedToSurviveStayAndKeepTheirState) {
    auto& keeper = world.CreateObject("Keeper");
    auto& child = world.CreateObject("Part", &keeper);
    world.DontDestroyOnLoad(child);  // marks its root
    auto& plain = world.CreateObject("Plain");
    // A Ref turns empty when its object is destroyed, so it can be tested after the switch, when
    // plain itself may no longer be used.
    Ref<GameObject> plainRef(plain);
    world.scenes().LoadScene("Level");
    world.Step();
    // Compares addresses: the child is the same object, not one rebuilt under the same name.
    EXPECT_EQ(world.Find("Keeper/Part"), &child);
    EXPECT_FALSE(plainRef);
    world.scenes().LoadScene("Menus");
    world.Step();
    EXPECT_NE(world.Find("Keeper"), nullptr);
}

}  // namespace
}  // namespace overmatch
