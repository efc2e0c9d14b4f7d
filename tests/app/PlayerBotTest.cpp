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
#include <vector>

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

// Drones, vehicles and explosives have no character's motor: the caller names them, and the bot
// fires at the one in the open while no opponent character is in sight.
TEST_F(PlayerBotTest, FiresAtTheNamedTargetsInTheOpenWhenNoCharacterIsInSight) {
    PlayerBot holding(world, {.moves = false});
    GameObject& hidden = Wall("HiddenDrone", {-8, 1.4f, 0}, {1, 1, 1});
    Wall("Wall", {-4, 1.4f, 0}, {0.5f, 3, 3});
    GameObject& open = Wall("OpenTruck", {0, 1.4f, 12}, {2, 2, 2});
    const std::vector<Ref<GameObject>> others{Ref<GameObject>(&hidden), Ref<GameObject>(&open)};
    std::vector<const GameObject*> struck;
    GunOf(*player).onShot.AddListener(Owner(), [&] {
        const auto& shot = GunOf(*player).lastShot();
        struck.push_back(shot && shot->hit ? shot->hit->gameObject.Get() : nullptr);
    });
    auto play = [&](double seconds) {
        for (double t = 0; t < seconds; t += world.frameDuration()) {
            holding.Act(world.frameDuration(), others);
            world.Step();
        }
    };
    play(2);
    ASSERT_FALSE(struck.empty());
    for (const GameObject* o : struck) EXPECT_EQ(o, &open);
    EXPECT_EQ(MotorOf(*player).position(), Vec3::Zero()) << "it holds its ground";

    GameObject& enemy = Character("Enemy", {10, 0, 0}, 2, 1e6f);
    struck.clear();
    play(2);
    ASSERT_FALSE(struck.empty());
    EXPECT_EQ(struck.back(), &enemy) << "a character in sight comes first";
}

}  // namespace
}  // namespace overmatch
