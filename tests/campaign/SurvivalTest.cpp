// A survival run through the frame loop: the player's character walks a looping route of
// covers, each cleared wave of spawned enemies sends it on to the next cover, the run starts
// over after the last, and the player's death pays 30 cash per kill, once. Beside it the
// layouts that once stalled or recursed (fewer waves than covers, no covers, no templates).

#include "campaign/LevelProgress.h"

#include "actors/StopAtWaypoint.h"
#include "campaign/CharacterRules.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr float kCoverSpacing = 10;  // metres between covers along z, the first at z = 10

// A survival level: covers on a looping route, waves of places beside them, enemy templates,
// the player's character at z = 0 and a controller with its completed screen.
class SurvivalTest : public ::testing::Test {
protected:
    World world;
    LevelProgress* progress = nullptr;
    GameObject* player = nullptr;
    GameObject* completed = nullptr;
    GameObject* failed = nullptr;
    std::vector<StopAtWaypoint*> covers;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        Prefs(world).SetMode(1);
        Prefs(world).SetGameDifficulty(1);
        InstallCharacterRules(world);

        GameObject& root = world.CreateDetached("Controller");
        auto& controller = root.AddComponent<GameStateManager>();
        completed = &world.CreateDetached("Completed", &root);
        completed->SetActive(false);
        controller.levelCompletedScreen = completed;
        controller.currentEarnedCash = &world.CreateDetached("Cash", completed).AddComponent<Text>();
        failed = &world.CreateDetached("Failed", &root);
        failed->SetActive(false);
        controller.levelFailScreen = failed;
        controller.levelCash = 500;  // what a doubled survival reward must not pay
        world.AttachToScene(root);
    }

    static GameObject& Enemy(World& w, const std::string& name, bool sight) {
        GameObject& e = w.CreateDetached(name);
        e.AddComponent<CharacterMotor>();
        e.AddComponent<CharacterHealth>();
        e.AddComponent<ActorSide>().side = 2;
        if (sight) e.AddComponent<AISight>();
        e.AddComponent<AIFighterBrain>().SetEnabled(false);
        return e;
    }

    // `waves` sizes the waves; `templates` names the enemy templates to add (with sight or not).
    void Build(std::vector<int> waves, int coverCount, std::vector<bool> templates = {true}) {
        for (std::size_t t = 0; t < templates.size(); ++t) {
            GameObject& e = Enemy(world, "Grunt" + std::to_string(t), templates[t]);
            world.AddTemplate(e);
        }
        GameObject& level = world.CreateDetached("Level");
        progress = &level.AddComponent<LevelProgress>();
        progress->mode = LevelProgress::GameMode::SurvivalMode;
        for (std::size_t t = 0; t < templates.size(); ++t)
            progress->enemyTemplates.emplace_back("Grunt" + std::to_string(t));
        GameObject& route = world.CreateDetached("Route", &level);
        auto& list = route.AddComponent<WaypointList>();
        list.loop = true;
        for (int c = 0; c < coverCount; ++c) {
            const float z = kCoverSpacing * static_cast<float>(c + 1);
            GameObject& cover = world.CreateDetached("Cover" + std::to_string(c), &level);
            cover.transform().SetPosition({0, 0, z});
            auto& volume = cover.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {2, 2, 2};
            covers.push_back(&cover.AddComponent<StopAtWaypoint>());
            progress->covers.emplace_back(covers.back());
            GameObject& waypoint = world.CreateDetached("W" + std::to_string(c), &route);
            waypoint.transform().SetPosition({0, 0, z});
            list.waypoints.emplace_back(waypoint);
        }
        for (std::size_t w = 0; w < waves.size(); ++w) {
            SurvivalEnemyWave wave;
            for (int i = 0; i < waves[w]; ++i) {
                GameObject& place = world.CreateDetached("P" + std::to_string(w) + std::to_string(i), &level);
                place.transform().SetPosition(
                    {static_cast<float>(i) * 2 - 4, 0, 40.0f + static_cast<float>(w)});
                wave.enemyPos.emplace_back(place);
            }
            progress->enemyIns.push_back(wave);
        }
        world.AttachToScene(level);

        GameObject& p = world.CreateDetached("Player");
        p.AddComponent<BoxCollider>();
        p.AddComponent<Rigidbody>().useGravity = false;
        p.AddComponent<CharacterMotor>().speed = 10;
        p.AddComponent<CharacterHealth>();
        p.AddComponent<PlayerInput>();
        p.AddComponent<PlayerController>();
        p.AddComponent<AIWaypoints>().route = &list;
        world.AttachToScene(p);
        player = &p;
        world.Step();
    }

    std::vector<GameObject*> Running() const {
        std::vector<GameObject*> out;
        for (const auto& e : progress->currentActiveEnemies) out.push_back(e.Get());
        return out;
    }
    bool AllSee(bool value) const {
        for (GameObject* e : Running()) {
            if (e->GetComponent<AISight>()->enabled() != value) return false;
        }
        return true;
    }
    // Kills the running wave; the next one starts with the last death.
    void ClearWave() {
        for (GameObject* e : Running()) e->GetComponent<CharacterHealth>()->Kill();
    }
    int AtCover() const {
        const float z = player->transform().position().z;
        for (std::size_t c = 0; c < covers.size(); ++c) {
            if (std::abs(z - kCoverSpacing * static_cast<float>(c + 1)) < 1.5f) return static_cast<int>(c);
        }
        return -1;
    }
    bool Armed(int cover) const { return covers[cover]->GetComponent<BoxCollider>()->enabled(); }
    std::string Cash() const {
        return completed->transform().GetChild(0)->gameObject().GetComponent<Text>()->text;
    }
};

TEST_F(SurvivalTest, ThreeWavesLoopOverThreeCoversAndADeathAfterTwelveKillsPays360Once) {
    Build({3, 4, 5}, 3);
    EXPECT_EQ(Running().size(), 3u);
    EXPECT_TRUE(AllSee(false));  // blind until the player reaches the wave's cover
    EXPECT_TRUE(world.FindTemplate("Grunt0")->GetComponent<AISight>()->enabled());
    world.Advance(1.5);
    EXPECT_EQ(AtCover(), 0);
    EXPECT_TRUE(AllSee(true));

    for (int wave = 1; wave <= 2; ++wave) {
        SCOPED_TRACE(wave);
        ClearWave();
        EXPECT_EQ(progress->index, wave);
        EXPECT_EQ(Running().size(), static_cast<std::size_t>(3 + wave));
        EXPECT_TRUE(AllSee(false));
        EXPECT_TRUE(Armed(wave));
        EXPECT_FALSE(Armed(wave - 1));
        world.Advance(3);  // 1.5 s of hand-over, then 10 m at 10 m/s
        EXPECT_EQ(AtCover(), wave);
        EXPECT_TRUE(AllSee(true));
    }

    ClearWave();  // the twelfth kill: the run starts over with wave 0 at the first cover
    EXPECT_EQ(progress->enemyKilledCounter, 12);
    EXPECT_EQ(progress->index, 0);
    EXPECT_EQ(Running().size(), 3u);
    EXPECT_TRUE(Armed(0));
    world.Advance(6);  // back round the loop past the other two covers
    EXPECT_EQ(AtCover(), 0);
    EXPECT_FALSE(Armed(0));
    EXPECT_TRUE(AllSee(true));

    const int cashBefore = Prefs(world).GetCash();
    player->GetComponent<CharacterHealth>()->Kill();
    progress->Failed();  // a second report of the death asks for nothing more
    world.Advance(3.1);
    EXPECT_FALSE(completed->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_EQ(Cash(), "Cash earned : 360");
    EXPECT_EQ(Prefs(world).GetCash() - cashBefore, 360);

    // A watched video doubles what the run paid, not the level's catalogue cash.
    GameStateManager::instance(world)->DoubleTheReward();
    EXPECT_EQ(Cash(), "Cash earned : 720");
    EXPECT_EQ(Prefs(world).GetCash() - cashBefore, 720);
}

TEST_F(SurvivalTest, MoreWavesThanCoversSpawnTheWaveAtTheCoverCountWithTheRestart) {
    Build({1, 1, 1, 2, 1}, 3);
    world.Advance(1.5);
    for (int wave = 1; wave <= 2; ++wave) {
        ClearWave();
        world.Advance(3);
    }
    ClearWave();
    EXPECT_EQ(progress->index, 0);
    EXPECT_EQ(Running().size(), 3u);  // wave 3's two and wave 0's one; wave 4 is never reached
}

TEST_F(SurvivalTest, FewerWavesThanCoversStartOverAfterTheLastWaveAndPassTheCoversBeyondIt) {
    Build({2, 2}, 3);
    EXPECT_FALSE(Armed(2));
    EXPECT_TRUE(world.log().Contains("passes the covers beyond it"));
    world.Advance(1.5);
    ClearWave();
    world.Advance(3);
    EXPECT_EQ(AtCover(), 1);
    ClearWave();
    EXPECT_EQ(progress->index, 0);
    EXPECT_EQ(Running().size(), 2u);
    world.Advance(6);
    EXPECT_EQ(AtCover(), 0);
    EXPECT_EQ(covers[2]->player.Get(), nullptr);
    EXPECT_TRUE(AllSee(true));
}

TEST_F(SurvivalTest, WithoutCoversTheWavesRunOnceAndNothingRecurses) {
    Build({1, 2}, 0);
    EXPECT_TRUE(world.log().Contains("without covers"));
    ClearWave();
    EXPECT_EQ(progress->index, 1);
    EXPECT_EQ(Running().size(), 2u);
    ClearWave();
    EXPECT_EQ(progress->index, 2);
    EXPECT_TRUE(Running().empty());
    EXPECT_EQ(progress->enemyKilledCounter, 3);
}

TEST_F(SurvivalTest, AnEmptyTemplateListSpawnsNothingAndSaysSo) {
    Build({2, 2}, 2, {});
    EXPECT_TRUE(Running().empty());
    EXPECT_TRUE(world.log().Contains("has no enemy templates"));
    world.Advance(1.5);
    EXPECT_EQ(AtCover(), 0);
    EXPECT_EQ(progress->index, 0);
}

TEST_F(SurvivalTest, ACopyWithoutSightIsSpawnedAsItIs) {
    Build({2}, 1, {false});
    ASSERT_EQ(Running().size(), 2u);
    for (GameObject* e : Running()) EXPECT_EQ(e->GetComponent<AISight>(), nullptr);
    world.Advance(1.5);
    EXPECT_EQ(AtCover(), 0);
    ClearWave();  // one cover: the wave starts over at once
    EXPECT_EQ(Running().size(), 2u);
}

}  // namespace
}  // namespace overmatch
