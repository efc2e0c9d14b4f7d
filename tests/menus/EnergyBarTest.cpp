// The energy keeper: one live keeper through scene loads, a later one removed as it is
// created, full energy stored before its first tick; and the time diagnostic beside it.

#include "menus/EnergyBar.h"

#include "menus/TimeTesting.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

class EnergyBarTest : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        // Each test has its own store in memory, so the energy written by one is not seen by
        // another.
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        auto source = std::make_shared<FunctionSceneSource>();
        // Both scenes hold a keeper, as a scene loaded twice would.
        for (const char* scene : {"First", "Second"}) {
            // The name is captured by value because the builder runs later, when its scene is
            // loaded, and the loop variable is gone by then.
            source->Add(scene, [scene](World& w) {
                GameObject& keeper = w.CreateDetached(std::string("Keeper") + scene);
                keeper.AddComponent<EnergyBar>();
                keeper.AddComponent<TimeTesting>();
                return std::vector<GameObject*>{&keeper, &w.CreateDetached(std::string(scene) + "Root")};
            });
        }
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"First", "Second"});
    }
};

TEST_F(EnergyBarTest, TheFirstKeeperStaysThroughSceneLoadsAndALaterOneIsRemovedAsItIsCreated) {
    // A value other than 10, so that the keeper's write can be seen.
    Prefs(world).SetEnergy(3);
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    EnergyBar* first = EnergyBar::instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Prefs(world).GetEnergy(), 3);  // not before its first tick
    world.Step();
    EXPECT_EQ(Prefs(world).GetEnergy(), 10);

    // Loading "First" again builds a second object called KeeperFirst. The name alone could not
    // tell the two apart, so the pointer and the count of one are checked as well.
    for (const char* scene : {"Second", "First"}) {
        SCOPED_TRACE(scene);
        world.scenes().LoadScene(scene);
        // LoadScene takes effect in the frame, unlike LoadNow above.
        world.Step();
        EXPECT_EQ(world.scenes().activeSceneName(), scene);
        EXPECT_EQ(EnergyBar::instance(world), first);
        EXPECT_NE(world.Find("KeeperFirst"), nullptr);
        EXPECT_EQ(world.Find("KeeperSecond"), nullptr);
        EXPECT_EQ(world.FindObjectsOfType<EnergyBar>().size(), 1u);
    }
}

TEST_F(EnergyBarTest, TimeTestingLogsTwelveHoursInTicksThenInHoursOnTheSpaceKeyOnly) {
    ASSERT_TRUE(world.scenes().LoadNow("First"));
    world.Advance(1);
    // Drops what was logged while starting, so that the counts below are exact.
    world.log().Clear();
    world.input().Press("Fire1");
    world.Step(2);
    EXPECT_TRUE(world.log().Lines().empty());

    world.input().Press("space");
    world.Step();
    ASSERT_EQ(world.log().Lines().size(), 2u);
    // 12 hours are 43200 seconds, and at 10,000,000 ticks a second that makes 432,000,000,000.
    EXPECT_EQ(world.log().Lines()[0].text, "TimeTesting: 432000000000");
    EXPECT_EQ(world.log().Lines()[1].text, "TimeTesting: 12");
    // One press gives one pair of lines; a further frame adds nothing.
    world.Step();
    EXPECT_EQ(world.log().Lines().size(), 2u);
}

}  // namespace
}  // namespace overmatch
