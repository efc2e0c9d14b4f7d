/*
 * Plays computer-driven characters in a simulated world for a set time, then reads back positions,
 * callbacks, targets, stance and damage. Each test builds its characters with the KitWorld
 * helpers, adds the components under test, and advances time with Play or Step before it checks.
 * Sight is the shared input: aiming, taking cover and firing are given no target here and react to
 * what the AISight on the same character sees. Waypoint callbacks and shots are gathered in
 * fixture fields, which start afresh for each test.
 */
#include "KitWorld.h"

#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/WaypointList.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class AIBehaviourTest : public test::KitWorld {
protected:
    GameObject& Point(const std::string& name, Vec3 position) {
        GameObject& p = world.CreateObject(name);
        p.transform().SetPosition(position);
        return p;
    }

    // The player's character with a route of three waypoints 2 m apart along +x.
    GameObject& Walker(bool stopAtEach = false) {
        GameObject& c = Character("Player", {}, 1);
        auto& list = c.AddComponent<WaypointList>();
        list.waypoints = {Ref<GameObject>(Point("W0", {2, 0, 0})), Ref<GameObject>(Point("W1", {4, 0, 0})),
                          Ref<GameObject>(Point("W2", {6, 0, 0}))};
        auto& ai = c.AddComponent<AIWaypoints>();
        ai.stopAtEachWaypoint = stopAtEach;
        // What is recorded is the index in the waypoint list, so a test can check both the order
        // and that nothing is reported twice.
        ai.onWaypointReached.AddListener(Owner(), [this](int i) { reached.push_back(i); });
        ai.onPathEnd.AddListener(Owner(), [this] { ++ends; });
        // At 2 m/s and 2 m apart, the waypoints fall due after about 1, 2 and 3 s. The play times
        // in the tests below rest on this.
        MotorOf(c).speed = 2;
        return c;
    }

    std::vector<int> reached;
    int ends = 0;
};

TEST_F(AIBehaviourTest, WaypointFollowingReachesTheWaypointsInOrderAtTheMotorsSpeed) {
    GameObject& c = Walker();
    // 0.9 s at 2 m/s is 1.8 m, still 0.2 m short of W0, so nothing may have been reported yet.
    Play(0.9);
    EXPECT_TRUE(reached.empty());
    EXPECT_NEAR(c.transform().position().x, 1.8f, 0.05f);
    // 1.1 s in total is 2.2 m of walking: past W0 at 2 m and well short of W1 at 4 m.
    Play(0.2);
    EXPECT_THAT(reached, ElementsAre(0));
    // 3.6 s in total is more than the 3 s that the 6 m route takes, so the last waypoint and the
    // end are both due.
    Play(2.5);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
    EXPECT_EQ(ends, 1);
    Play(1);
    EXPECT_EQ(ends, 1) << "the end is raised once";
    // A waypoint counts as reached within kArriveDistance, so the character may come to rest
    // slightly off the point itself.
    EXPECT_NEAR(Vec3::Distance(c.transform().position(), {6, 0, 0}), 0, CharacterMotor::kArriveDistance);
    EXPECT_TRUE(c.GetComponent<AIWaypoints>()->isFinished());
}

TEST_F(AIBehaviourTest, DisabledWaypointFollowingStandsStillAndWalksOnWhenEnabled) {
    // A cover point hands the character over this way.
    GameObject& c = Walker();
    auto& ai = *c.GetComponent<AIWaypoints>();
    // Half a second covers about 1 m, so the character is stopped before W0 and all three reports
    // must come after the enable. The 5 m left take 2.5 s, which the final 3 s cover.
    Play(0.5);
    ai.SetEnabled(false);
    Vec3 stoppedAt = c.transform().position();
    Play(3);
    // Compared exactly, so even a slight drift while disabled fails the test.
    EXPECT_EQ(c.transform().position(), stoppedAt);
    ai.SetEnabled(true);
    Play(3);
    EXPECT_THAT(reached, ElementsAre(0, 1, 2));
}

TEST_F(AIBehaviourTest, StoppingAtEachWaypointWaitsForGoOn) {
    GameObject& c = Walker(true);
    auto& ai = *c.GetComponent<AIWaypoints>();
    // 3 s would be enough for the whole route, so a lone 0 shows that the stop holds the character
    // at W0.
    Play(3);
    EXPECT_THAT(reached, ElementsAre(0));
    EXPECT_TRUE(ai.isWaiting());
    ai.GoOn();
    Play(3);
    EXPECT_THAT(reached, ElementsAre(0, 1));
    // While the character waits at W1, the index still names that waypoint and not the next one.
    EXPECT_EQ(ai.currentIndex(), 1u);
}

TEST_F(AIBehaviourTest, ARouteGivenAfterTheSpawnIsFollowedAndADestroyedWaypointIsPassedOver) {
    GameObject& c = Character("Player", {}, 1);
    auto& list = c.AddComponent<WaypointList>();
    c.AddComponent<AIWaypoints>().onWaypointReached.AddListener(Owner(),
                                                                [this](int i) { reached.push_back(i); });
    // The component first runs with an empty list. That must not count as a finished route, or the
    // waypoints given below would be ignored.
    Play(0.5);
    GameObject& gone = Point("Gone", {0, 0, 5});
    list.waypoints = {Ref<GameObject>(gone), Ref<GameObject>(Point("Next", {1, 0, 0}))};
    // The list still refers to the destroyed object, so the follower has to notice the dead
    // reference and pass over it. The reported index is 1, not 0: the entries keep their numbers.
    world.Destroy(gone);
    Play(1);
    EXPECT_THAT(reached, ElementsAre(1));
}

TEST_F(AIBehaviourTest, AMovementOrderIsCarriedOutAndForgotten) {
    GameObject& c = Character("Enemy", {});
    auto& move = c.AddComponent<AIMovement>();
    move.SetDestination({0, 0, 3});
    Play(1.5);
    EXPECT_NEAR(c.transform().position().z, 3, CharacterMotor::kArriveDistance);
    // The destination is emptied on arrival, so having no value means that no order is pending.
    EXPECT_FALSE(move.destination().has_value());
}

TEST_F(AIBehaviourTest, ADeadCharacterDoesNotWalk) {
    GameObject& c = Walker();
    // Killed before the first frame, so the position must still be exactly the origin.
    HealthOf(c).Kill();
    Play(1);
    EXPECT_EQ(c.transform().position(), Vec3::Zero());
}

TEST_F(AIBehaviourTest, SightSeesOnlyLivingOpponentsInRangeAndInTheOpen) {
    GameObject& watcher = Character("Watcher", {}, 2);
    auto& sight = watcher.AddComponent<AISight>();
    sight.range = 20;
    GameObject& ally = Character("Ally", {3, 0, 3}, 2);
    GameObject& far = Character("Far", {0, 0, 30}, 1);
    GameObject& dead = Character("Dead", {-5, 0, 0}, 1);
    HealthOf(dead).Kill();
    GameObject& hidden = Character("Hidden", {10, 0, 0}, 1);
    // Stands at x = 8, between the watcher at the origin and Hidden at x = 10.
    GameObject& wall = Wall("Wall", {8, 1, 0}, {0.5f, 4, 4});
    GameObject& open = Character("Open", {0, 0, 15}, 1);
    GameObject& nearer = Character("Nearer", {0, 0, -12}, 1);
    // Kept inactive at first so that Open, 15 m away, becomes the target. Once active, this one
    // wins with 12 m.
    nearer.SetActive(false);

    Play(0.1);
    EXPECT_FALSE(sight.CanSee(MotorOf(ally))) << "same side";
    EXPECT_FALSE(sight.CanSee(MotorOf(far))) << "out of range";
    EXPECT_FALSE(sight.CanSee(MotorOf(dead))) << "dead";
    EXPECT_FALSE(sight.CanSee(MotorOf(hidden))) << "behind a wall";
    EXPECT_TRUE(sight.CanSee(MotorOf(open)));
    EXPECT_EQ(sight.target(), &MotorOf(open));

    nearer.SetActive(true);
    Play(0.1);
    EXPECT_EQ(sight.target(), &MotorOf(nearer)) << "the nearest one seen";
    // No time is played between the kill and the next check, so target() itself must refuse a dead
    // character. A replacement is only expected after the next look.
    HealthOf(nearer).Kill();
    EXPECT_EQ(sight.target(), nullptr) << "a target that died is dropped at once";
    Play(0.1);
    EXPECT_EQ(sight.target(), &MotorOf(open));

    world.Destroy(wall);
    Play(0.1);
    EXPECT_TRUE(sight.CanSee(MotorOf(hidden))) << "the wall hid it";

    sight.SetEnabled(false);
    EXPECT_EQ(sight.target(), nullptr) << "disabled, it sees nothing";
}

TEST_F(AIBehaviourTest, SightPicksWhatALookAtEveryCharacterInTurnWouldPick) {
    // Characters on a grid of whole metres, so that many stand at the same distance from one
    // another, with walls between some; they move about between frames.
    std::mt19937 random(5);
    // Draws a whole number from -n to n, both included, so cell(12) has 25 possible values. The
    // coarse grid is what makes equal distances frequent.
    auto cell = [&](int n) { return static_cast<float>(std::uniform_int_distribution<int>(-n, n)(random)); };
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i) {
        GameObject& c = Character("C" + std::to_string(i), {cell(12), 0, cell(12)}, 1 + i % 2);
        // Every third character gets sight, with a range of 10, 13, 16 or 19 m: i = 6 gives 10 + 2
        // * 3 = 16.
        if (i % 3 == 0) c.AddComponent<AISight>().range = 10 + static_cast<float>(i % 4) * 3;
        // Characters 5, 16, 27 and 38 are dead from the start, so the look has to pass over them
        // wherever they stand.
        if (i % 11 == 5) HealthOf(c).Kill();
        crowd.push_back(&c);
    }
    for (int i = 0; i < 12; ++i) Wall("W" + std::to_string(i), {cell(12), 1, cell(12)}, {2, 2, 0.3f});

    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (GameObject* c : crowd) {
            if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
                c->transform().SetPosition({cell(12), 0, cell(12)});
            // Enabled again, a motor comes last among the motors, wherever it sits in memory.
            if (std::uniform_int_distribution<int>(0, 7)(random) == 0) {
                MotorOf(*c).SetEnabled(false);
                MotorOf(*c).SetEnabled(true);
            }
        }
        // The moves come before the step, so the step's look and the check below work from the
        // same layout.
        world.Step();
        for (GameObject* c : crowd) {
            const AISight* sight = c->GetComponent<AISight>();
            if (!sight) continue;
            const Vec3 here = c->transform().position();
            CharacterMotor* nearest = nullptr;
            float nearestDistance = 0;
            for (CharacterMotor* other : world.FindObjectsOfType<CharacterMotor>()) {
                float d = Vec3::Distance(other->position(), here);
                // Only a strictly smaller distance replaces the best so far, so of two at 5 m the
                // first in the order of FindObjectsOfType wins, and the sight must settle ties the
                // same way. The distance is tested first, which spares CanSee for candidates that
                // could not win.
                if ((nearest && !(d < nearestDistance)) || !sight->CanSee(*other)) continue;
                nearest = other;
                nearestDistance = d;
            }
            EXPECT_EQ(sight->target(), nearest) << c->name();
        }
    }
}

TEST_F(AIBehaviourTest, AimTurnsTowardsTheTargetAtItsRate) {
    GameObject& enemy = Character("Enemy", {}, 2);
    enemy.AddComponent<AISight>();
    auto& aim = enemy.AddComponent<AIAim>();
    // At 90 degrees a second the quarter turn takes 1 s: half of it is done after 0.5 s, and all
    // of it after 1.1 s.
    aim.turnSpeed = 90;
    Character("Player", {10, 0, 0}, 1);  // a quarter turn to the right
    Play(0.5);
    EXPECT_FALSE(aim.isOnTarget());
    Play(0.6);
    EXPECT_TRUE(aim.isOnTarget());
    EXPECT_NEAR(MotorOf(enemy).forward().x, 1, 1e-3f);
}

TEST_F(AIBehaviourTest, CoverIsTakenWhileAnOpponentIsSeen) {
    GameObject& enemy = Character("Enemy", {}, 2);
    enemy.AddComponent<AISight>();
    auto& cover = enemy.AddComponent<AICover>();
    GameObject& player = Character("Player", {0, 0, 10}, 1);
    Play(0.1);
    EXPECT_TRUE(MotorOf(enemy).isInCover);
    EXPECT_TRUE(MotorOf(enemy).isCrouching);
    // Checked without playing on: disabling the component must itself take the character out of
    // cover.
    cover.SetEnabled(false);
    EXPECT_FALSE(MotorOf(enemy).isInCover);
    cover.SetEnabled(true);
    // A dead opponent is no longer seen, so the next look must let the enemy stand up again.
    HealthOf(player).Kill();
    Play(0.1);
    EXPECT_FALSE(MotorOf(enemy).isCrouching);
}

class FighterBrainTest : public test::KitWorld {
protected:
    // An enemy 10 m in front of the player, seeing it, with a gun of 12 damage every 0.5 s.
    void SetUp() override {
        enemy = &Character("Enemy", {}, 2);
        enemy->AddComponent<AISight>();
        brain = &enemy->AddComponent<AIFighterBrain>();
        // The clip of 1000 keeps a reload from breaking the rhythm of the shots, even over the 100
        // shots of the longest test.
        GunOf(*enemy).Configure(Weapon(12, 0.5f, 1000));
        // 1000 health lasts for 83 hits of 12, well above the 50 or so to be expected from 100
        // shots at an accuracy of 0.5.
        player = &Character("Player", {0, 0, 10}, 1, 1000);
        GunOf(*enemy).onShot.AddListener(Owner(), [this] { ++shots; });
    }
    GameObject* enemy = nullptr;
    GameObject* player = nullptr;
    AIFighterBrain* brain = nullptr;
    int shots = 0;
};

TEST_F(FighterBrainTest, FiresAtTheGunsRateAndDoesItsDamage) {
    brain->accuracy = 1;
    Play(2.05);  // shots at 0 (the first frame), 0.5, 1, 1.5, 2
    EXPECT_EQ(shots, 5);
    EXPECT_FLOAT_EQ(HealthOf(*player).health, 1000 - 5 * 12);
}

TEST_F(FighterBrainTest, HitsAsOftenAsTheDrawsFromTheWorldsRandomSourceSay) {
    brain->accuracy = 0.5f;
    // One shot every 0.5 s from time 0 puts the hundredth at 49.5 s. Stopping just before 50 s
    // keeps the next one out.
    Play(49.9);
    ASSERT_EQ(shots, 100);

    // The same draws from the same seed: one per shot, and one more for the side of a miss.
    Random draws(7);
    int expectedHits = 0;
    for (int i = 0; i < shots; ++i) {
        if (draws.Value() < 0.5f) {
            ++expectedHits;
        } else {
            // The value is not needed, but the generator must move on as the brain's does. Without
            // this draw, the shots after a miss would be judged by the wrong numbers.
            draws.Value();
        }
    }
    // Hits and misses must both occur, or the health check would also pass for a brain that hits
    // always or never.
    ASSERT_GT(expectedHits, 0);
    ASSERT_LT(expectedHits, shots);
    EXPECT_FLOAT_EQ(HealthOf(*player).health, 1000 - 12.0f * static_cast<float>(expectedHits));
}

TEST_F(FighterBrainTest, WithoutSightOrWhenDisabledItHoldsFire) {
    brain->SetEnabled(false);
    Play(1);
    EXPECT_EQ(shots, 0);
    brain->SetEnabled(true);
    enemy->GetComponent<AISight>()->SetEnabled(false);
    Play(1);
    EXPECT_EQ(shots, 0);
    enemy->GetComponent<AISight>()->SetEnabled(true);
    // Far less than the 0.5 s between shots, so exactly one fits in, fired soon after sight
    // returns.
    Play(0.1);
    EXPECT_EQ(shots, 1);
    HealthOf(*player).Kill();
    Play(2);
    EXPECT_EQ(shots, 1) << "no shots at the dead";
}

}  // namespace
}  // namespace overmatch
