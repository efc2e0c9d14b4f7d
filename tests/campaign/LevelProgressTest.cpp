// A campaign level's progress in normal mode, driven by the shooter kit's deaths through the
// character rules: waves that start when the previous one is cleared, the win 4 s after the
// last, kills outside the running wave, the last-enemy pick, the player's death, and the
// steps that have nothing to call when the scene lacks its level controller.

#include "campaign/LevelProgress.h"

#include "campaign/CharacterRules.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerInput.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace overmatch {
namespace {

using ::testing::ElementsAreArray;

// Fixture for a level built in code. A test calls AddController first if it wants an outcome
// shown, then BuildLevel, which sets progress and fills waves with the same enemies, in the same
// order, as the component's own lists. Until BuildLevel has run, progress is null.
class LevelProgressTest : public ::testing::Test {
protected:
    World world;
    GameObject* completedScreen = nullptr;
    GameObject* failScreen = nullptr;
    LevelProgress* progress = nullptr;
    std::vector<std::vector<GameObject*>> waves;

    void SetUp() override {
        // The store has to be in place before Prefs writes the mode and difficulty below.
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        Prefs(world).SetMode(1);
        Prefs(world).SetGameDifficulty(1);
        // The rules carry a character's death to the level's progress; with them installed, the
        // tests only need to kill characters.
        InstallCharacterRules(world);
    }

    // The level controller, with only the result screens that show the outcome.
    void AddController() {
        GameObject& root = world.CreateDetached("Controller");
        auto& controller = root.AddComponent<GameStateManager>();
        completedScreen = &world.CreateDetached("Completed", &root);
        failScreen = &world.CreateDetached("Failed", &root);
        // Both screens start off, so finding one active later means the outcome opened it.
        completedScreen->SetActive(false);
        failScreen->SetActive(false);
        controller.levelCompletedScreen = completedScreen;
        controller.levelFailScreen = failScreen;
        // Attached only after both screens are assigned, so the controller enters the scene with
        // its references set.
        world.AttachToScene(root);
    }

    // Enemies are authored with their sight and fighter brain off, as the levels have them.
    GameObject& NewCharacter(const std::string& name, GameObject* parent, bool player = false) {
        GameObject& c = world.CreateDetached(name, parent);
        c.AddComponent<CharacterMotor>();
        c.AddComponent<CharacterHealth>();
        // PlayerInput in place of sight and fighter brain is the only difference between the
        // player and an enemy here.
        if (player) {
            c.AddComponent<PlayerInput>();
        } else {
            c.AddComponent<AISight>().SetEnabled(false);
            c.AddComponent<AIFighterBrain>().SetEnabled(false);
        }
        return c;
    }

    // Builds one wave for each size and starts the level. Sizes {3, 2} give Enemy00 to Enemy02 and
    // Enemy10 to Enemy11, all children of Level; an empty list gives a level with no waves.
    void BuildLevel(std::vector<int> sizes) {
        GameObject& level = world.CreateDetached("Level");
        progress = &level.AddComponent<LevelProgress>();
        for (std::size_t w = 0; w < sizes.size(); ++w) {
            EnemyWave wave;
            waves.emplace_back();
            for (int i = 0; i < sizes[w]; ++i) {
                GameObject& e = NewCharacter("Enemy" + std::to_string(w) + std::to_string(i), &level);
                wave.enemyWave.emplace_back(e);
                waves.back().push_back(&e);
            }
            progress->enemy.push_back(wave);
        }
        // The waves must be complete before the level joins the scene. The step then runs its
        // set-up, so a test begins with the first wave already started.
        world.AttachToScene(level);
        world.Step();
    }

    // The character must have a CharacterHealth. Progress has reacted by the time this returns,
    // which is why tests check the index and counters without advancing the world.
    static void Kill(GameObject* character) { character->GetComponent<CharacterHealth>()->Kill(); }
    // For an empty wave both Active and Inactive hold, so neither says anything about one.
    static bool Active(const std::vector<GameObject*>& wave) {
        return std::all_of(wave.begin(), wave.end(), [](GameObject* e) { return e->activeSelf(); });
    }
    static bool Inactive(const std::vector<GameObject*>& wave) {
        return std::none_of(wave.begin(), wave.end(), [](GameObject* e) { return e->activeSelf(); });
    }
    // Keeps the component's order and any duplicates, so comparing it with a wave also catches an
    // enemy listed twice.
    std::vector<GameObject*> ActiveList() const {
        std::vector<GameObject*> out;
        for (const auto& r : progress->currentActiveEnemies) out.push_back(r.Get());
        return out;
    }
};

TEST_F(LevelProgressTest, ClearingEachWaveStartsTheNextAndTheLastWinsFourSecondsLater) {
    AddController();
    BuildLevel({3, 2});
    EXPECT_EQ(LevelProgress::instance(world), progress);
    EXPECT_TRUE(Active(waves[0]));
    EXPECT_TRUE(Inactive(waves[1]));
    EXPECT_TRUE(waves[0][0]->GetComponent<AISight>()->enabled());
    // A started wave can see but does not fight yet; the fighter brain waits until a cover is
    // reached.
    EXPECT_FALSE(waves[0][0]->GetComponent<AIFighterBrain>()->enabled());
    // Enemies of waves still to come are counted too: 3 + 2.
    EXPECT_EQ(progress->remainingTotalEnemies, 5);

    Kill(waves[0][0]);
    Kill(waves[0][1]);
    // Two of three are dead, so the wave must still be running.
    EXPECT_EQ(progress->index, 0);
    EXPECT_TRUE(Inactive(waves[1]));
    Kill(waves[0][2]);
    EXPECT_EQ(progress->index, 1);
    EXPECT_TRUE(Active(waves[1]));
    EXPECT_TRUE(waves[1][1]->GetComponent<AISight>()->enabled());
    EXPECT_THAT(ActiveList(), ElementsAreArray(waves[1]));

    Kill(waves[1][0]);
    Kill(waves[1][1]);
    EXPECT_EQ(progress->enemyKilledCounter, 5);
    EXPECT_EQ(Prefs(world).GetEnemyKilled(), 5);
    // 3.9 s and then 0.2 s put the two checks on either side of the 4 s delay.
    world.Advance(3.9);
    EXPECT_FALSE(completedScreen->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(completedScreen->activeSelf());
    EXPECT_FALSE(failScreen->activeSelf());
}

// One scenario: wave sizes, the enemies killed in order, and the pick expected. When more than one
// enemy is left, last is empty and the component's lastEnemy must be null.
struct LastEnemyCase {
    const char* name;
    std::vector<int> sizes;
    std::vector<std::pair<int, int>> kills;  // wave, enemy
    bool isLast;
    std::optional<std::pair<int, int>> last;
};
// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const LastEnemyCase& c, std::ostream* os) { *os << c.name; }

class LastEnemyTest : public LevelProgressTest, public ::testing::WithParamInterface<LastEnemyCase> {};

TEST_P(LastEnemyTest, AtMostOneEnemyLeftMakesTheLastEnemyAndPicksTheOneRemaining) {
    const LastEnemyCase& c = GetParam();
    AddController();
    BuildLevel(c.sizes);
    for (auto [w, i] : c.kills) Kill(waves[w][i]);
    EXPECT_EQ(progress->isLastEnemy, c.isLast);
    EXPECT_EQ(progress->lastEnemy.Get(), c.last ? waves[c.last->first][c.last->second] : nullptr);
}

// In the first case 5 enemies less 4 kills leave wave 1, enemy 0. The kills in wave 1 come after
// wave 0 is cleared. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Picks, LastEnemyTest,
    ::testing::Values(
        LastEnemyCase{"OneOfFiveLeft", {3, 2}, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}, true, std::pair{1, 0}},
        LastEnemyCase{"TwoLeft", {1, 2}, {{0, 0}}, false, std::nullopt},
        LastEnemyCase{"ASingleEnemyFromTheStart", {1}, {}, true, std::pair{0, 0}}),
    [](const ::testing::TestParamInfo<LastEnemyCase>& each) { return std::string(each.param.name); });

TEST_F(LevelProgressTest, AKillOutsideTheRunningWaveCountsButDoesNotEndIt) {
    AddController();
    BuildLevel({2, 2});
    waves[1][0]->SetActive(true);  // woken early by the level's scripting
    Kill(waves[1][0]);
    EXPECT_EQ(progress->enemyKilledCounter, 1);
    EXPECT_EQ(Prefs(world).GetEnemyKilled(), 1);
    EXPECT_EQ(progress->index, 0);
    // The kill lowers the level's total from 4 to 3 but takes nothing from the running wave's
    // list.
    EXPECT_THAT(ActiveList(), ElementsAreArray(waves[0]));
    EXPECT_EQ(progress->remainingTotalEnemies, 3);

    world.Advance(6);  // its body is gone
    Kill(waves[0][0]);
    Kill(waves[0][1]);
    EXPECT_EQ(progress->index, 1);
    // Starting the second wave must not switch the dead enemy back on; only its living member
    // joins.
    EXPECT_FALSE(waves[1][0]->activeSelf());
    EXPECT_TRUE(waves[1][1]->activeSelf());
    EXPECT_TRUE(progress->isLastEnemy);
    EXPECT_EQ(progress->lastEnemy.Get(), waves[1][1]);

    // The one living member is enough to clear this wave, as the early kill already counts towards
    // it.
    Kill(waves[1][1]);
    world.Advance(4.1);
    EXPECT_TRUE(completedScreen->activeSelf());
}

// The middle wave's only enemy dies while the first wave runs. Clearing the first wave then has to
// move the index from 0 straight to 2, since no further death would ever come to clear wave 1.
TEST_F(LevelProgressTest, AWaveWhoseEnemiesAllDiedEarlyIsPassedAtOnce) {
    AddController();
    BuildLevel({1, 1, 1});
    waves[1][0]->SetActive(true);
    Kill(waves[1][0]);
    Kill(waves[0][0]);
    EXPECT_EQ(progress->index, 2);
    EXPECT_TRUE(Active(waves[2]));
    EXPECT_THAT(ActiveList(), ElementsAreArray(waves[2]));
}

// GameStarted may be called again on a running wave: repeated calls neither list an enemy twice
// nor count it twice.
TEST_F(LevelProgressTest, GameStartedWhileTheFirstWaveRunsAddsNoEnemyTwice) {
    AddController();
    BuildLevel({3, 2});
    progress->GameStarted();
    progress->GameStarted();
    EXPECT_THAT(ActiveList(), ElementsAreArray(waves[0]));
    EXPECT_TRUE(Inactive(waves[1]));
    EXPECT_EQ(progress->remainingTotalEnemies, 5);
}

TEST_F(LevelProgressTest, ReachingACoverWakesTheRunningWaveOnly) {
    AddController();
    BuildLevel({2, 1});
    // Turns on the fighter brain as well as the sight, and only for the wave now running.
    progress->ActiveEnemySight();
    for (GameObject* e : waves[0]) {
        EXPECT_TRUE(e->GetComponent<AISight>()->enabled());
        EXPECT_TRUE(e->GetComponent<AIFighterBrain>()->enabled());
    }
    EXPECT_FALSE(waves[1][0]->GetComponent<AIFighterBrain>()->enabled());
}

// A wave that starts after the player has reached a cover fights at once, whether the last
// kill of its predecessor or the level's scripting starts it; before that it waits for a cover.
class WaveStartTest : public LevelProgressTest, public ::testing::WithParamInterface<bool> {};

// Wave 1 starts through a kill and wave 2 through a direct StartWave call, with wave 1 still
// alive. Both ways must heed whether a cover has been reached.
TEST_P(WaveStartTest, AWaveFightsAsItStartsOnceACoverIsReached) {
    const bool coverReached = GetParam();
    AddController();
    BuildLevel({1, 1, 1});
    if (coverReached) progress->ActiveEnemySight();
    Kill(waves[0][0]);
    EXPECT_TRUE(waves[1][0]->GetComponent<AISight>()->enabled());
    EXPECT_EQ(waves[1][0]->GetComponent<AIFighterBrain>()->enabled(), coverReached);
    progress->StartWave(2);
    EXPECT_EQ(waves[2][0]->GetComponent<AIFighterBrain>()->enabled(), coverReached);
}

// Bool supplies false and true, so both halves of the rule run.
INSTANTIATE_TEST_SUITE_P(Cover, WaveStartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& each) {
                             return std::string(each.param ? "Reached" : "NotYetReached");
                         });

// A repeated GameStarted passes over enemies already dead, and the wave can still be cleared by
// killing the two left. The second call, made in the last wave, must not upset the win either.
TEST_F(LevelProgressTest, GameStartedBringsNoDeadEnemyOfTheRunningWaveBack) {
    AddController();
    BuildLevel({3, 1});
    Kill(waves[0][0]);
    world.Advance(6);  // its body is gone
    progress->GameStarted();
    EXPECT_FALSE(waves[0][0]->activeSelf());
    EXPECT_THAT(ActiveList(), ElementsAreArray({waves[0][1], waves[0][2]}));
    Kill(waves[0][1]);
    Kill(waves[0][2]);
    EXPECT_EQ(progress->index, 1);
    progress->GameStarted();
    Kill(waves[1][0]);
    world.Advance(4.1);
    EXPECT_TRUE(completedScreen->activeSelf());
}

// The checks at 3.1 s and 3.3 s lie on either side of the delay. The player's death goes through
// the same rules as an enemy's but must not count as a kill.
TEST_F(LevelProgressTest, ThePlayersDeathFailsTheLevelAfterThreePointTwoSeconds) {
    AddController();
    BuildLevel({2});
    GameObject& player = NewCharacter("Player", nullptr, true);
    world.AttachToScene(player);
    Kill(&player);
    EXPECT_EQ(progress->enemyKilledCounter, 0);
    world.Advance(3.1);
    EXPECT_FALSE(failScreen->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_FALSE(completedScreen->activeSelf());
}

TEST_F(LevelProgressTest, WithoutALevelControllerTheOutcomeIsLoggedAndNothingElseHappens) {
    BuildLevel({1});
    Kill(waves[0][0]);
    // With one wave, index 1 is one past the last: progress moves on even though there is no
    // controller to tell.
    EXPECT_EQ(progress->index, 1);
    EXPECT_TRUE(world.log().Contains("no level controller"));
    // Cleared so that the next message can only come from Failed.
    world.log().Clear();
    progress->Failed();
    EXPECT_TRUE(world.log().Contains("no level controller"));
}

// There is no death to set off the win here, so set-up itself has to find that nothing remains and
// start the 4 s wait.
TEST_F(LevelProgressTest, ALevelWithoutEnemiesIsWonAtItsSetUp) {
    AddController();
    BuildLevel({});
    EXPECT_TRUE(progress->isLastEnemy);
    world.Advance(4.1);
    EXPECT_TRUE(completedScreen->activeSelf());
}

// The level is put together by hand because BuildLevel attaches it at once, and the mode has to be
// set before that. In this mode Failed leads to the completed screen, not the fail screen.
TEST_F(LevelProgressTest, SurvivalModeWakesNoNormalWaveAndEndsInTheSurvivalResult) {
    AddController();
    GameObject& level = world.CreateDetached("Level");
    progress = &level.AddComponent<LevelProgress>();
    progress->mode = LevelProgress::GameMode::SurvivalMode;
    GameObject& e = NewCharacter("Enemy", &level);
    progress->enemy.push_back(EnemyWave{{Ref<GameObject>(e)}});
    world.AttachToScene(level);
    world.Step();
    EXPECT_FALSE(e.activeSelf());
    EXPECT_TRUE(progress->currentActiveEnemies.empty());
    progress->Failed();
    world.Advance(4);
    EXPECT_FALSE(failScreen->activeSelf());
    EXPECT_TRUE(completedScreen->activeSelf());
}

}  // namespace
}  // namespace overmatch
