// The level details panel: the mission number always, and the story's objective (typed after
// 0.1 s), experience, reward and energy cost by the profile's Map.

#include "campaign/LevelObjective.h"

#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Fixture with a panel whose five labels are separate Text objects, over a catalogue of two
// stories with two levels each, so 0 and 1 are the valid indices. The Map is left for each test to
// choose before it calls SetObjectiveIndex.
class LevelObjectiveTest : public ::testing::Test {
protected:
    World world;
    LevelObjective* panel = nullptr;
    Text* mission = nullptr;
    Text* exp = nullptr;
    Text* cash = nullptr;
    Text* energy = nullptr;
    Text* objective = nullptr;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        auto data = std::make_shared<GameData>();
        // The lists run in parallel: entry i of each list belongs to the same level. Values differ
        // between the two stories, so a read from the wrong story shows up as a wrong text.
        data->levelObjectives_StoryOne = {"Free the hostages", "Hold the bridge"};
        data->levelObjectives_StoryTwo = {"Clear the docks", "Find the convoy"};
        data->levelExperience_StoryOne = {120, 150};
        data->levelExperience_StoryTwo = {300, 350};
        data->levelCash_StoryOne = {500, 600};
        data->levelCash_StoryTwo = {900, 1000};
        data->energyCostOfLevel_StoryOne = {5, 6};
        data->energyCostOfLevel_StoryTwo = {8, 9};
        world.State<CatalogueServices>().gameData = data;

        GameObject& root = world.CreateObject("Details");
        panel = &root.AddComponent<LevelObjective>();
        auto label = [&](const char* name) { return &world.CreateObject(name, &root).AddComponent<Text>(); };
        mission = label("Mission");
        exp = label("Exp");
        cash = label("Cash");
        energy = label("Energy");
        objective = label("Objective");
        panel->missionCounterText = mission;
        panel->expText = exp;
        panel->levelCashText = cash;
        panel->energyCost = energy;
        // The Typewriter sits on the same object as the objective Text, so what it types can be
        // read from that label.
        panel->objectiveText = &objective->gameObject().AddComponent<Typewriter>();
        panel->objectiveText->charactersPerSecond = 0;  // the whole text at once
    }
};

TEST_F(LevelObjectiveTest, ShowsTheLevelOfTheStoryTheMapNames) {
    struct Case {
        int map, index;
        const char *mission, *objective, *exp, *cash, *energy;
    };
    const Case cases[] = {
        {1, 0, "Mission No. 1", "Free the hostages", "Exp +120", "Reward 500", "5"},
        {2, 0, "Mission No. 1", "Clear the docks", "Exp +300", "Reward 900", "8"},
        {2, 1, "Mission No. 2", "Find the convoy", "Exp +350", "Reward 1000", "9"},
    };
    // One panel serves all the cases, so each case must also replace the texts the previous one
    // left. Neighbouring cases have different objectives, which gives the check before the typing
    // delay something to catch.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Map " << c.map << ", index " << c.index);
        Prefs(world).SetSMap(c.map);
        panel->SetObjectiveIndex(c.index);
        EXPECT_EQ(panel->counter, c.index);
        EXPECT_EQ(mission->text, c.mission);
        EXPECT_EQ(exp->text, c.exp);
        EXPECT_EQ(cash->text, c.cash);
        EXPECT_EQ(energy->text, c.energy);
        // At 0.05 s the label still holds the old text; the second advance brings the total to
        // 0.15 s, past the delay.
        world.Advance(0.05);
        EXPECT_NE(objective->text, c.objective);
        world.Advance(0.1);
        EXPECT_EQ(objective->text, c.objective);
    }
}

TEST_F(LevelObjectiveTest, AMapThatIsNoStoryShowsOnlyTheMissionNumber) {
    Prefs(world).SetSMap(0);
    // A marker text tells a label left alone from one that was blanked.
    exp->text = "before";
    panel->SetObjectiveIndex(4);
    EXPECT_EQ(mission->text, "Mission No. 5");
    EXPECT_EQ(exp->text, "before");
    world.Advance(0.5);
    EXPECT_EQ(objective->text, "");
}

TEST_F(LevelObjectiveTest, AnIndexPastTheCatalogueIsLoggedAndLeavesTheDetails) {
    Prefs(world).SetSMap(1);
    // Valid details are filled in first, so the checks in the loop can see that a bad index leaves
    // them standing.
    panel->SetObjectiveIndex(0);
    world.Advance(0.2);
    // One past the two entries, one before the first, and the largest int.
    for (int index : {2, -1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(index);
        world.log().Clear();
        panel->SetObjectiveIndex(index);
        world.Advance(0.2);
        EXPECT_EQ(exp->text, "Exp +120");
        EXPECT_EQ(objective->text, "Free the hostages");
        EXPECT_TRUE(world.log().Contains("has no entry"));
    }
    // The mission number is index + 1 even for a bad index. The last index tried is 2147483647, so
    // the sum no longer fits an int and has to be formed in a wider type. This check depends on
    // that index coming last in the loop.
    EXPECT_EQ(mission->text, "Mission No. 2147483648");
}

TEST_F(LevelObjectiveTest, StopTextingLeavesWhatWasTyped) {
    Prefs(world).SetSMap(1);
    panel->objectiveText->charactersPerSecond = 10;
    panel->SetObjectiveIndex(0);
    // The delay, then 0.35 s at 10 characters a second: about 3 of the 17 characters are typed
    // when the stop comes.
    world.Advance(0.1 + 0.35);
    panel->StopTexting();
    const std::string typed = objective->text;
    // Two seconds would be enough to type the whole objective at this speed, so an unchanged label
    // proves that typing stopped.
    world.Advance(2.0);
    EXPECT_EQ(objective->text, typed);
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), std::string("Free the hostages").size());
}

}  // namespace
}  // namespace overmatch
