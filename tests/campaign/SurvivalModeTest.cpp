// The cover-to-cover sequence over enemies placed in the scene: each time none is left the
// player moves on, the step past the last cover wins, and the controller is asked for one
// result only, however the level's events call on afterwards.

#include "campaign/SurvivalMode.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerController.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

// Two covers; the player's character stands in the first, three enemies are placed blind.
class SurvivalModeTest : public ::testing::Test {
protected:
    World world;
    // These pointers do not own anything; the objects belong to the world and are valid while it
    // holds them.
    SurvivalMode* sequence = nullptr;
    GameObject* completed = nullptr;
    GameObject* failed = nullptr;
    GameObject* player = nullptr;
    std::vector<GameObject*> enemies;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        GameObject& root = world.CreateDetached("Controller");
        auto& controller = root.AddComponent<GameStateManager>();
        completed = &world.CreateDetached("Completed", &root);
        failed = &world.CreateDetached("Failed", &root);
        // Both result screens start hidden, so an active one later shows which result was given.
        completed->SetActive(false);
        failed->SetActive(false);
        controller.levelCompletedScreen = completed;
        controller.levelFailScreen = failed;
        // The objects are built detached and enter the scene only when their fields are set, so
        // nothing starts half wired.
        world.AttachToScene(root);

        GameObject& level = world.CreateDetached("Level");
        sequence = &level.AddComponent<SurvivalMode>();
        // The volumes reach one unit to each side, so they cover z from -1 to 1 and from 9 to 11.
        // A player at the origin is inside the first and well clear of the second.
        for (float z : {0.0f, 10.0f}) {
            GameObject& cover = world.CreateDetached("Cover" + std::to_string(z), &level);
            cover.transform().SetPosition({0, 0, z});
            auto& volume = cover.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {2, 2, 2};
            sequence->covers.emplace_back(cover.AddComponent<StopAtWaypoint>());
        }
        for (int i = 0; i < 3; ++i) {
            GameObject& e = world.CreateDetached("Enemy" + std::to_string(i), &level);
            // Sight is switched off so that a test can see ActiveEnemySight switch it on.
            e.AddComponent<AISight>().SetEnabled(false);
            sequence->currentEnemies.emplace_back(e);
            enemies.push_back(&e);
        }
        world.AttachToScene(level);

        GameObject& p = world.CreateDetached("Player");
        p.AddComponent<BoxCollider>();
        p.AddComponent<CharacterMotor>();
        p.AddComponent<PlayerController>();
        p.AddComponent<AIWaypoints>();
        world.AttachToScene(p);
        player = &p;
        world.Advance(0.1);  // the player arrives at the first cover
    }

    // The waypoint follower is enabled only while the player is on the way between covers, so its
    // state stands for walking.
    bool Walking() const { return player->GetComponent<AIWaypoints>()->enabled(); }
};

TEST_F(SurvivalModeTest, TheThirdDeathMovesThePlayerOnAndTheNextDeathCallWins) {
    EXPECT_EQ(SurvivalMode::instance(world), sequence);
    sequence->GameStarted();  // step 0 does nothing
    sequence->ActiveEnemySight();
    EXPECT_TRUE(enemies[2]->GetComponent<AISight>()->enabled());
    EXPECT_FALSE(Walking());

    sequence->EnemyDead(enemies[0]);
    sequence->EnemyDead(enemies[0]);  // a repeated report changes nothing
    // Two different enemies are now dead out of three. Had the repeated report counted, this would
    // have been the third death and index would already be 1.
    sequence->EnemyDead(enemies[1]);
    EXPECT_EQ(sequence->index, 0);
    sequence->EnemyDead(enemies[2]);
    EXPECT_EQ(sequence->index, 1);
    // The walk starts after a delay, which is over by 1.6 seconds.
    world.Advance(1.6);
    EXPECT_TRUE(Walking());

    // No enemy is left to remove, so even a report without an object finds the list empty and
    // moves the sequence on. With two covers, index 2 is the step past the last one, which wins.
    sequence->EnemyDead(nullptr);
    EXPECT_EQ(sequence->index, 2);
    // The completed screen comes about four seconds after the win: still hidden at 3.9, shown by
    // 4.1.
    world.Advance(3.9);
    EXPECT_FALSE(completed->activeSelf());
    world.Advance(0.2);
    EXPECT_TRUE(completed->activeSelf());
}

TEST_F(SurvivalModeTest, TheResultIsAskedForOnceWhateverCallsFollow) {
    for (GameObject* e : enemies) sequence->EnemyDead(e);
    sequence->EnemyDead(nullptr);  // the win
    // Drops the messages of the win itself, so the checks below see only what the later calls
    // write.
    world.log().Clear();
    // Puts the sequence at the step past the last cover, where taking cover or starting would ask
    // for the win again; Failed then asks for the opposite result.
    sequence->index = 2;
    sequence->TakeCover();
    sequence->GameStarted();
    sequence->Failed();
    EXPECT_FALSE(world.log().Contains("ignored"));
    EXPECT_TRUE(world.log().Contains("has its result already"));
    // Longer than the delay of the result screen, so a second result would have had time to
    // appear.
    world.Advance(4.1);
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
}

TEST_F(SurvivalModeTest, ALossFirstIsTheOneResult) {
    // The loss comes before any death. The reports that follow are the same ones that win in the
    // other tests, and they must not bring up the completed screen.
    sequence->Failed();
    for (GameObject* e : enemies) sequence->EnemyDead(e);
    sequence->EnemyDead(nullptr);
    world.Advance(4.1);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(completed->activeSelf());
    EXPECT_FALSE(world.log().Contains("ignored"));
}

}  // namespace
}  // namespace overmatch
