// The slow-motion ability: time scale 0.4 while its gauge drains, then a cooldown during which
// the button does nothing; the level pause stops it with a full cooldown.

#include "actors/SlowMotionAbility.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// speed 1 drains the gauge in 1 s of game time (2.5 s of real time at 0.4); cooldown 3 s.
class SlowMotionAbilityTest : public ::testing::Test {
protected:
    World world;
    SlowMotionAbility* ability = nullptr;
    Button* button = nullptr;
    Image* gauge = nullptr;

    void SetUp() override {
        GameObject& o = world.CreateDetached("SlowMotion");
        button = &o.AddComponent<Button>();
        ability = &o.AddComponent<SlowMotionAbility>();
        gauge = &world.CreateDetached("Gauge", &o).AddComponent<Image>();
        // Hidden at first, so that finding it enabled later proves the ability showed it.
        gauge->SetEnabled(false);
        ability->abilityFB = gauge;
        ability->speed = 1.0f;
        ability->timeForWait = 3.0f;
        world.AttachToScene(o);
        world.Step();
    }
};

TEST_F(SlowMotionAbilityTest, RunsAtPointFourUntilTheGaugeIsEmptyThenCoolsDown) {
    ability->SlowMotion();
    EXPECT_EQ(world.timeScale(), 0.4f);
    EXPECT_TRUE(ability->startAbility);
    EXPECT_TRUE(gauge->enabled());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
    EXPECT_FALSE(button->interactable);

    world.Advance(1.0);  // 0.4 s of game time
    // 1 s of real time at 0.4 is 0.4 s of game time, and at speed 1 that takes 0.4 from a full
    // gauge.
    EXPECT_NEAR(gauge->fillAmount(), 0.6f, 0.03f);
    EXPECT_EQ(world.timeScale(), 0.4f);

    // 2.6 s of real time in all, just past the 2.5 s the gauge lasts. The cooldown has then run
    // for about 0.1 s of its 3 s, which is why `time` is near 2.9.
    world.Advance(1.6);
    EXPECT_FALSE(ability->startAbility);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(gauge->enabled());
    EXPECT_TRUE(button->interactable);
    EXPECT_GT(ability->time, 2.8f);

    ability->SlowMotion();  // cooling down
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(ability->startAbility);

    // Back at scale 1, real and game time agree, so 3 s outlasts the 2.9 s or so that are left.
    world.Advance(3.0);
    ability->SlowMotion();
    EXPECT_EQ(world.timeScale(), 0.4f);
    EXPECT_TRUE(ability->startAbility);
}

TEST_F(SlowMotionAbilityTest, TheLevelPauseStopsItWithAFullCooldown) {
    GameObject& level = world.CreateDetached("Controller");
    auto& controller = level.AddComponent<GameStateManager>();
    // PauseGame reaches the ability through this reference.
    controller.sloMo = ability;
    world.AttachToScene(level);
    world.Step();

    ability->SlowMotion();
    // 0.2 s of game time: the gauge still holds about 0.8, so it is the pause that ends the
    // ability and not an empty gauge.
    world.Advance(0.5);
    controller.PauseGame();
    EXPECT_FALSE(ability->startAbility);
    EXPECT_FALSE(gauge->enabled());
    EXPECT_TRUE(button->interactable);
    // An exact comparison works here because no frame has run since the pause set the cooldown.
    EXPECT_EQ(ability->time, 3.0f);
    EXPECT_EQ(world.timeScale(), 0.0f);

    world.Advance(10.0);  // no game time passes while paused
    EXPECT_EQ(world.timeScale(), 0.0f) << "the ability's end must not undo the pause";
    EXPECT_EQ(ability->time, 3.0f) << "the cooldown waits for the game";
    ability->SlowMotion();
    EXPECT_EQ(world.timeScale(), 0.0f) << "refused while cooling, under the pause too";
    controller.ResumeGame();
    EXPECT_EQ(world.timeScale(), 1.0f);
    // The ten seconds under the pause took nothing off the cooldown, so this call is refused.
    ability->SlowMotion();
    EXPECT_FALSE(ability->startAbility);
    // A refused call is not kept for later: the scale stays at 1 as the cooldown runs on.
    world.Advance(1.0);
    EXPECT_EQ(world.timeScale(), 1.0f);

    // With the second before it this makes 4.1 s of game time, more than the 3 s needed.
    world.Advance(3.1);
    ability->SlowMotion();
    EXPECT_TRUE(ability->startAbility);
    EXPECT_EQ(world.timeScale(), 0.4f);
}

TEST_F(SlowMotionAbilityTest, APauseDuringTheCooldownStartsItAgainInFull) {
    GameObject& level = world.CreateDetached("Controller");
    auto& controller = level.AddComponent<GameStateManager>();
    controller.sloMo = ability;
    world.AttachToScene(level);
    world.Step();

    ability->SlowMotion();
    world.Advance(2.6);  // drained: the cooldown runs
    ASSERT_FALSE(ability->startAbility);
    // About 2.9 s were left after the drain, so some 0.9 s remain now. Without a restart by the
    // pause, the next 2 s would be enough to make the ability ready.
    world.Advance(2.0);
    ASSERT_LT(ability->time, 1.1f);
    controller.PauseGame();
    EXPECT_EQ(ability->time, 3.0f);
    controller.ResumeGame();
    world.Advance(2.0);
    ability->SlowMotion();
    EXPECT_FALSE(ability->startAbility) << "a second of the new cooldown is left";
    // 2.0 + 1.1 = 3.1 s since the resume, just past the full 3 s.
    world.Advance(1.1);
    ability->SlowMotion();
    EXPECT_TRUE(ability->startAbility);
}

TEST_F(SlowMotionAbilityTest, WithoutAGaugeTheAbilityEndsAtItsFirstStep) {
    ability->abilityFB.Reset();
    ability->SlowMotion();
    // A full gauge would last 2.5 s of real time, so an end within 0.1 s cannot come from
    // draining; the time scale must be restored on this path too.
    world.Advance(0.1);
    EXPECT_FALSE(ability->startAbility);
    EXPECT_EQ(world.timeScale(), 1.0f);
}

}  // namespace
}  // namespace overmatch
