// The analytics hook: reports go nowhere without a live hook, the newest hook is the one in
// use, it survives scene loads, and events reach the world's sink in the order reported.

#include "ads/AnalyticsEvents.h"

#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/MemoryAnalyticsSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// "Menus" holds a hook on its root "Analytics"; "Level" holds none.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    World world;
    // The world gets a second reference to this sink, so a test can read what arrived even after
    // the world has let go of its own.
    std::shared_ptr<MemoryAnalyticsSink> sink = std::make_shared<MemoryAnalyticsSink>();

    void SetUp() override {
        world.State<AnalyticsServices>().sink = sink;
        auto source = std::make_shared<FunctionSceneSource>();
        // The builder runs again at each load of "Menus", so every visit brings a new hook; the
        // test of returning to the menus relies on that.
        source->Add("Menus", [](World& w) {
            auto& root = w.CreateDetached("Analytics");
            root.AddComponent<AnalyticsEvents>();
            return std::vector<GameObject*>{&root};
        });
        source->Add("Level",
                    [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("LevelRoot")}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Menus", "Level"});
    }

    AnalyticsEvents& NewHook(const std::string& name) {
        return world.CreateObject(name).AddComponent<AnalyticsEvents>();
    }
    // As the game loads a scene: it switches at the start of the next frame.
    void Load(const std::string& scene) {
        world.scenes().LoadScene(scene);
        world.Step();
    }
};

TEST_F(AnalyticsEventsTest, WithoutAHookReportingDoesNothing) {
    EXPECT_EQ(AnalyticsEvents::instance(world), nullptr);
    // The sink is installed at this point, so an empty list shows that the missing hook stopped
    // the event, not a missing sink.
    AnalyticsEvents::Report(world, "Game_Start");
    EXPECT_THAT(sink->events(), IsEmpty());
}

TEST_F(AnalyticsEventsTest, EventsReachTheSinkInTheOrderReported) {
    NewHook("Analytics");
    AnalyticsEvents::Report(world, "Gun_Unlock_Failed");
    AnalyticsEvents::Report(world, "Gun_Unlock_Coins_Open");
    // The static call and the hook's own method must feed the same sink in one sequence, so the
    // test mixes them.
    AnalyticsEvents::instance(world)->AddAnalyticsEvent("Level_Fail_Two12");
    EXPECT_THAT(sink->events(),
                ElementsAre("Gun_Unlock_Failed", "Gun_Unlock_Coins_Open", "Level_Fail_Two12"));
}

TEST_F(AnalyticsEventsTest, TheBoundHandlerReportsItsTextArgument) {
    AnalyticsEvents& hook = NewHook("Analytics");
    // The handler is found by its text name, as a binding stored in a scene would name it.
    // Renaming the method or changing its argument kind would break such bindings without a
    // compile error.
    const HandlerInfo* handler = hook.kind().FindHandler("AddAnalyticsEvent");
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->argument, ArgumentKind::String);
    // The call goes through an erased pointer and a wrapped argument, so neither is checked at
    // compile time; the argument kind is asserted first for that reason.
    handler->invoke(ToErased(&hook), HandlerArgument{std::string("Rate_Us_Menu")});
    EXPECT_THAT(sink->events(), ElementsAre("Rate_Us_Menu"));
}

TEST_F(AnalyticsEventsTest, WithoutASinkAnEventIsAcceptedAndDropped) {
    // This drops the world's reference only. The fixture's own keeps the object alive, so the test
    // can still see that nothing reached it.
    world.State<AnalyticsServices>().sink.reset();
    NewHook("Analytics");
    AnalyticsEvents::Report(world, "Game_Start");
    EXPECT_THAT(sink->events(), IsEmpty());
}

TEST_F(AnalyticsEventsTest, ANewerHookBecomesInstanceAndTheOlderLivesOn) {
    // A `Ref` can be asked whether its object still lives, which a plain reference could not
    // answer after a destruction.
    Ref<AnalyticsEvents> older = &NewHook("Older");
    EXPECT_EQ(AnalyticsEvents::instance(world), older.Get());
    Ref<AnalyticsEvents> newer = &NewHook("Newer");
    // Two frames pass so that a removal put off to a later frame would show up in the check of the
    // older hook.
    world.Step(2);
    EXPECT_EQ(AnalyticsEvents::instance(world), newer.Get());
    EXPECT_TRUE(older.IsValid());
}

TEST_F(AnalyticsEventsTest, InstanceReadsEmptyOnceTheHookIsDestroyed) {
    AnalyticsEvents& hook = NewHook("Analytics");
    world.Destroy(hook.gameObject());
    // Destruction is carried out in the step, so the hook is looked up only after it.
    world.Step();
    EXPECT_EQ(AnalyticsEvents::instance(world), nullptr);
    AnalyticsEvents::Report(world, "Game_Start");
    EXPECT_THAT(sink->events(), IsEmpty());
}

TEST_F(AnalyticsEventsTest, TheHookSurvivesSceneLoadsAndReturningMakesANewerOne) {
    Load("Menus");
    // `Load` also runs a frame, and in that frame the hook gets the tick it needs to outlive its
    // scene. The test at the end of the file leaves the frame out and gets the opposite result.
    Ref<AnalyticsEvents> first = AnalyticsEvents::instance(world);
    ASSERT_TRUE(first.IsValid());
    Load("Level");
    // Without proof that "Level" really replaced "Menus", the hook's survival in the next line
    // would mean nothing.
    ASSERT_NE(world.Find("LevelRoot"), nullptr);
    EXPECT_EQ(AnalyticsEvents::instance(world), first.Get());
    AnalyticsEvents::Report(world, "Level_Start_One1");
    EXPECT_THAT(sink->events(), ElementsAre("Level_Start_One1"));

    Load("Menus");
    Ref<AnalyticsEvents> second = AnalyticsEvents::instance(world);
    EXPECT_TRUE(second.IsValid());
    // Both hooks are alive now. The kept one does not stop the freshly loaded one from taking its
    // place as the instance, and the next load must spare both.
    EXPECT_FALSE(second == first);
    EXPECT_TRUE(first.IsValid());
    Load("Level");
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(AnalyticsEvents::instance(world), second.Get());
}

TEST_F(AnalyticsEventsTest, AHookUnloadedBeforeItsFirstTickDoesNotSurvive) {
    // `LoadNow` switches at once without running a frame, so the hook exists but has not ticked
    // when the second load unloads its scene. It is then removed like any other object of that
    // scene.
    world.scenes().LoadNow("Menus");
    ASSERT_NE(AnalyticsEvents::instance(world), nullptr);
    world.scenes().LoadNow("Level");
    world.Step();
    EXPECT_EQ(AnalyticsEvents::instance(world), nullptr);
}

}  // namespace
}  // namespace overmatch
