// The bot in the player's place, through the frame loop on small kit fixtures: it fights with
// the player's input only, as a person at the controls would.

#include "../platform/kit/KitWorld.h"

#include "bot/PlayerBot.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/PlayerInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace overmatch {
namespace {

class PlayerBotTest : public test::KitWorld {
protected:
    void SetUp() override {
        player = &Character("Player", {}, 1, 1000);
        input = &player->AddComponent<PlayerInput>();
        auto& body = player->AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = true;
        brain = &player->AddComponent<AIFighterBrain>();
        brain->accuracy = 1;
        brain->SetEnabled(false);  // its numbers only: the bot fights, not the brain
        GunOf(*player).Configure(Weapon(10, 0.25f, 1000));
        GunOf(*player).onShot.AddListener(Owner(), [this] { ++shots; });
    }

    // Frames as autoplay runs them: the bot readies each frame's input, then the frame runs.
    void BotPlays(double seconds) {
        for (double t = 0; t < seconds; t += world.frameDuration()) {
            bot.Act(world.frameDuration() * world.timeScale());
            world.Step();
        }
    }

    GameObject* player = nullptr;
    PlayerInput* input = nullptr;
    AIFighterBrain* brain = nullptr;
    PlayerBot bot{world, {}};
    int shots = 0;
};

TEST_F(PlayerBotTest, TurnsByLookInputAndFiresByTheFireButtonAtTheNearestOpponentInSight) {
    GameObject& near = Character("Near", {10, 0, 0}, 2, 30);  // a quarter turn to the right
    GameObject& far = Character("Far", {-15, 0, 5}, 2);
    Character("Teammate", {0, 0, 3}, 1);
    BotPlays(0.2);
    EXPECT_EQ(shots, 0) << "turning first, at 360 degrees a second";
    BotPlays(1.5);
    EXPECT_TRUE(HealthOf(near).isDead());
    BotPlays(1.5);
    EXPECT_LT(HealthOf(far).health, 100) << "the next opponent once the first fell";
    EXPECT_GT(shots, 3);
}

TEST_F(PlayerBotTest, WalksIntoRangeByTheStick) {
    brain->engageDistance = 10;
    GameObject& target = Character("Target", {0, 0, 40}, 2, 1e6f);
    BotPlays(0.5);
    EXPECT_GT(input->stick().z, 0.9f) << "pushed ahead, towards the target";
    BotPlays(12);
    const float distance = Vec3::Distance(MotorOf(*player).position(), MotorOf(target).position());
    EXPECT_LE(distance, 10);
    EXPECT_EQ(input->stick(), Vec3::Zero()) << "in range, the stick is let go";
}

TEST_F(PlayerBotTest, StandsByWhileAPanelCoversTheScreenOrTheCrosshairIsHidden) {
    GameObject& target = Character("Target", {0, 0, 40}, 2);
    GameObject& panel = world.CreateObject("Pause");
    panel.AddComponent<ScreenBlocker>();
    BotPlays(2);
    EXPECT_EQ(MotorOf(*player).position(), Vec3::Zero());
    EXPECT_EQ(shots, 0);
    world.Destroy(panel);
    bool running = false;
    rules.crosshairVisible.Add([&running]() -> std::optional<bool> { return running; });
    BotPlays(2);
    EXPECT_EQ(MotorOf(*player).position(), Vec3::Zero());
    running = true;
    BotPlays(2);
    EXPECT_GT(MotorOf(*player).position().z, 1);
    EXPECT_LT(HealthOf(target).health, 100);
}

}  // namespace
}  // namespace overmatch
