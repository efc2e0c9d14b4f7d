// The level loader: the level it activates by Map and current level (or the testing
// setting), the profile values it puts right, the way back to the level selection for a
// level the scene does not hold, and the start event.

#include "campaign/LevelLoader.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace overmatch {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds a small level scene, lets the loader run for one frame and checks which level it left
// active. Each ChoiceCase goes into the profile and the loader's fields first, then BuildScene
// attaches the scene and the outcome is read from the level objects, the analytics sink and the
// profile. The order matters, since the loader makes its choice as soon as the attached scene is
// stepped. Store, sink and scene source are held in memory, so every test begins with a fresh
// profile.
struct ChoiceCase {
    const char* name;
    int map, storyOne, storyTwo;
    bool testingGame;
    int levelNumber;
    const char* expectActive;  // the level object activated; "": none, back to the level selection
    std::vector<std::string> expectEvents;
    // The profile after the run; these differ from the inputs where the loader corrects a value.
    int expectMap, expectStoryOne, expectStoryTwo;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// A level scene with story one's levels 1 to 3 and 5 and story two's own levels 1, 2 and 5;
// the empty entries stand for levels another scene holds. Every level is authored active, so
// the loader's own deactivation shows.
class LevelLoaderTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<MemoryAnalyticsSink> sink = std::make_shared<MemoryAnalyticsSink>();
    std::vector<GameObject*> levels;
    LevelLoader* loader = nullptr;

    void SetUp() override {
        // The services go in before any component is created, so nothing can run without them.
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        world.State<AnalyticsServices>().sink = sink;
        auto source = std::make_shared<FunctionSceneSource>();
        // The loader's way back leads to this scene, so it must be loadable; a bare root object is
        // enough.
        source->Add("Menus",
                    [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("MenusRoot")}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Menus", "StoryOne_Levels"});
        world.CreateObject("Analytics").AddComponent<AnalyticsEvents>();
    }

    PlayerPrefsManager prefs() { return Prefs(world); }

    void BuildScene(bool testingGame, int levelNumber) {
        // The tree is built detached, so the loader can't run before its lists and testing fields
        // are filled.
        GameObject& root = world.CreateDetached("Levels");
        loader = &root.AddComponent<LevelLoader>();
        const auto fill = [&](std::vector<Ref<GameObject>>& list, const std::string& prefix,
                              std::initializer_list<int> held) {
            for (int level = 1; level <= 5; ++level) {
                if (std::find(held.begin(), held.end(), level) == held.end()) {
                    // A level that isn't held still takes up an entry, which keeps level n at
                    // index n - 1: without it, level 5 would slide to index 3.
                    list.emplace_back();
                    continue;
                }
                GameObject& o = world.CreateDetached(prefix + std::to_string(level), &root);
                list.emplace_back(o);
                // Levels of both stories are gathered here, so activating the wrong story's level
                // shows up too.
                levels.push_back(&o);
            }
        };
        fill(loader->levels, "Level", {1, 2, 3, 5});
        fill(loader->levelsOfStoryTwo, "StoryTwoLevel", {1, 2, 5});
        loader->testingGame = testingGame;
        loader->levelNumber = levelNumber;
        world.AttachToScene(root);
        world.Step();
    }

    // The name of the level object that is active, "" for none.
    std::string ActiveLevel() const {
        std::string active;
        for (const GameObject* level : levels) {
            if (level->activeSelf()) {
                // Every level is looked at, even after an active one is found, so a second one
                // left active is reported.
                EXPECT_EQ(active, "") << "two levels are active";
                active = level->name();
            }
        }
        return active;
    }
};

class LevelLoaderChoiceTest : public LevelLoaderTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelLoaderChoiceTest, ActivatesTheLevelTheProfileOrTheTestingSettingNames) {
    const ChoiceCase& c = GetParam();
    prefs().SetSMap(c.map);
    prefs().SetCurrentLevelOfStoryOne(c.storyOne);
    prefs().SetCurrentLevelOfStoryTwo(c.storyTwo);

    BuildScene(c.testingGame, c.levelNumber);

    const std::string expected = c.expectActive;
    EXPECT_EQ(ActiveLevel(), expected);
    if (!expected.empty()) {
        // The name's last character is its level number and levelToLoad counts from zero: for
        // "StoryTwoLevel5", '5' - '1' is 4. This holds for one-digit levels only.
        EXPECT_EQ(loader->levelToLoad, expected.back() - '1');
    }
    EXPECT_THAT(sink->events(), ElementsAreArray(c.expectEvents));
    EXPECT_EQ(prefs().GetMap(), c.expectMap);
    EXPECT_EQ(prefs().GetCurrentLevelOfStoryOne(), c.expectStoryOne);
    EXPECT_EQ(prefs().GetCurrentLevelOfStoryTwo(), c.expectStoryTwo);
    // Going back leaves 3 in this preference; a level that starts leaves 0.
    EXPECT_EQ(prefs().GetShowLevelsOrHomePref(), expected.empty() ? 3 : 0);
    // The change of scene shows after one more frame. When a level was found, the hand-attached
    // scene stays and has no name.
    world.Step();
    EXPECT_EQ(world.scenes().activeSceneName(), expected.empty() ? "Menus" : "");
}

// Level numbers below 1 are raised to 1 and written back, as with 0 and -3, but numbers past the
// end are left alone: 18 stays 18 and leads back to the menus. In testing, levelNumber picks the
// level while the event still names the profile's: level 5 of story two plays and Level_Start_Two3
// is sent. Testing also leaves Map 0 uncorrected and then sends no event.
INSTANTIATE_TEST_SUITE_P(
    Choices, LevelLoaderChoiceTest,
    ::testing::Values(
        ChoiceCase{"StoryOne", 1, 3, 5, false, 0, "Level3", {"Level_Start_One3"}, 1, 3, 5},
        ChoiceCase{
            "StoryTwoPlaysItsOwnLevel", 2, 3, 2, false, 0, "StoryTwoLevel2", {"Level_Start_Two2"}, 2, 3, 2},
        ChoiceCase{"Map0PlaysStoryOne", 0, 2, 5, false, 0, "Level2", {"Level_Start_One2"}, 1, 2, 5},
        ChoiceCase{"Map7PlaysStoryOne", 7, 1, 5, false, 0, "Level1", {"Level_Start_One1"}, 1, 1, 5},
        ChoiceCase{"Level0IsLevel1", 1, 0, 5, false, 0, "Level1", {"Level_Start_One1"}, 1, 1, 5},
        ChoiceCase{"StoryTwoNegativeLevelIsLevel1",
                   2,
                   4,
                   -3,
                   false,
                   0,
                   "StoryTwoLevel1",
                   {"Level_Start_Two1"},
                   2,
                   4,
                   1},
        ChoiceCase{"TestingWithMap0SendsNoEvent", 0, 2, 2, true, 5, "Level5", {}, 0, 2, 2},
        ChoiceCase{"TestingReportsTheProfilesLevel",
                   2,
                   1,
                   3,
                   true,
                   5,
                   "StoryTwoLevel5",
                   {"Level_Start_Two3"},
                   2,
                   1,
                   3},
        ChoiceCase{"EmptyEntryGoesBack", 1, 4, 1, false, 0, "", {}, 1, 4, 1},
        ChoiceCase{"StoryTwoLevelNotHeldGoesBack", 2, 1, 3, false, 0, "", {}, 2, 1, 3},
        ChoiceCase{"LevelPastTheListGoesBack", 1, 18, 1, false, 0, "", {}, 1, 18, 1},
        ChoiceCase{"StoryTwoLevelPastTheListGoesBack", 2, 1, 6, false, 0, "", {}, 2, 1, 6},
        ChoiceCase{"TestingLevelNotHeldGoesBack", 1, 1, 1, true, 0, "", {}, 1, 1, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& each) { return std::string(each.param.name); });

TEST_F(LevelLoaderTest, WithoutTheAnalyticsHookTheLevelStillStarts) {
    world.Destroy(*AnalyticsEvents::instance(world));
    // The hook has to be gone before the loader runs, or its event would still reach the sink.
    world.Step();
    prefs().SetSMap(1);
    prefs().SetCurrentLevelOfStoryOne(2);
    BuildScene(false, 0);
    EXPECT_EQ(ActiveLevel(), "Level2");
    EXPECT_THAT(sink->events(), IsEmpty());
}

// The chosen level runs its own set-up in the loader's frame, and its progress is the one the
// rest of the level reaches; the levels left inactive never set themselves up.
TEST_F(LevelLoaderTest, TheChosenLevelsProgressStartsItsFirstWaveInTheSameFrame) {
    prefs().SetSMap(1);
    prefs().SetCurrentLevelOfStoryOne(2);
    GameObject& root = world.CreateDetached("Levels");
    loader = &root.AddComponent<LevelLoader>();
    std::vector<LevelProgress*> progresses;
    std::vector<GameObject*> enemies;
    for (int level = 1; level <= 3; ++level) {
        GameObject& o = world.CreateDetached("Level" + std::to_string(level), &root);
        progresses.push_back(&o.AddComponent<LevelProgress>());
        enemies.push_back(&world.CreateDetached("Enemy", &o));
        // Each level gets one wave with one enemy, so a level that set itself up would count
        // exactly 1.
        progresses.back()->enemy.push_back(EnemyWave{{Ref<GameObject>(*enemies.back())}});
        loader->levels.emplace_back(o);
    }
    world.AttachToScene(root);
    // A single frame has to cover both the loader's choice and the chosen level's own start.
    world.Step();
    // Level 2 sits at index 1. Were the other levels to set themselves up as well, one of them
    // could take the instance over.
    EXPECT_EQ(LevelProgress::instance(world), progresses[1]);
    EXPECT_TRUE(enemies[1]->activeInHierarchy());
    EXPECT_EQ(progresses[1]->remainingTotalEnemies, 1);
    // Level 1 has an enemy too, so 0 means that its set-up didn't run.
    EXPECT_EQ(progresses[0]->remainingTotalEnemies, 0);
}

}  // namespace
}  // namespace overmatch
