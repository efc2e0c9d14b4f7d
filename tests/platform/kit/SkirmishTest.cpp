// Fighters that fight on the move (AIFighterBrain's `skirmish`), through the frame loop: what
// they fire at, where they walk, when they reload, and two teams of them fighting to the end.

#include "KitWorld.h"

#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AICoverPoint.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

class SkirmishTest : public test::KitWorld {
protected:
    // A fighter as the team-battle templates make one: eyes, aim, legs, cover and a brain that
    // fights on the move, with a gun of 10 damage every 0.5 s and a clip of `clip`.
    GameObject& Fighter(const std::string& name, Vec3 at, int side, float health = 100, int clip = 1000) {
        GameObject& c = Character(name, at, side, health);
        // Kinematic, so that walls stop it as they stop the templates' characters.
        auto& body = c.AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = true;
        c.AddComponent<AISight>().range = 40;
        c.AddComponent<AIAim>().turnSpeed = 360;
        c.AddComponent<AIMovement>();
        c.AddComponent<AICover>();
        auto& brain = c.AddComponent<AIFighterBrain>();
        brain.skirmish = true;
        brain.accuracy = 1;
        brain.engageDistance = 15;
        // Cover points farther than this from the fighter are not considered; the cover tests
        // place theirs about 8 m away.
        brain.coverSearchRadius = 10;
        // Replaces the fixture's weapon, which has no interval between shots, so that shots can be
        // counted against time.
        GunOf(c).Configure(Weapon(10, 0.5f, clip));
        GunOf(c).reloadTime = 1;
        return c;
    }

    // An opponent that stands and takes hits: a character with no AI.
    GameObject& Dummy(const std::string& name, Vec3 at, int side = 1, float health = 1000) {
        // At 10 damage every 0.5 s the default 1000 health lasts about 50 s, longer than the timed
        // tests run, so a dummy dies only where a test gives it less.
        return Character(name, at, side, health);
    }

    GameObject& CoverPoint(const std::string& name, Vec3 at) {
        GameObject& p = world.CreateObject(name);
        p.transform().SetPosition(at);
        p.AddComponent<AICoverPoint>();
        return p;
    }

    // Counts shots from now on and returns an index to pass to Count, not the number itself. The
    // listener and the fixture share ownership of the counter, since the fixture's list is
    // destroyed before the base class's world and the listener in it.
    int ShotsOf(GameObject& c) {
        auto counter = std::make_shared<int>(0);
        GunOf(c).onShot.AddListener(Owner(), [counter] { ++*counter; });
        counters.push_back(counter);
        return static_cast<int>(counters.size()) - 1;
    }
    int Count(int counter) const { return *counters[static_cast<std::size_t>(counter)]; }

    static float Lost(const GameObject& c) { return HealthOf(c).maximumHealth - HealthOf(c).health; }

    std::vector<std::shared_ptr<int>> counters;
};

// Near is about 11.3 m away and Far about 14.1 m, both inside the engage distance of 15. The
// teammate and the hidden dummy are closer still, so each must be ruled out by side or by the wall
// and not by distance.
TEST_F(SkirmishTest, FiresAtTheNearestOpponentInSightAndTakesTheNextWhenItDies) {
    GameObject& fighter = Fighter("Fighter", {}, 2);
    GameObject& teammate = Dummy("Teammate", {0, 0, 4}, 2);
    GameObject& hidden = Dummy("Hidden", {0, 0, -6});
    Wall("Wall", {0, 1, -3}, {3, 3, 0.3f});
    GameObject& near = Dummy("Near", {8, 0, 8}, 1, 30);
    GameObject& far = Dummy("Far", {-10, 0, 10});
    Play(0.9);
    EXPECT_GT(Lost(near), 0) << "the nearest seen, after turning to it";
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(Lost(hidden), 0) << "nearer, but behind the wall";
    EXPECT_EQ(Lost(teammate), 0) << "same side";
    // Near's 30 health takes three hits, about a second from the first to the third, which leaves
    // time to turn and hit Far.
    Play(1.5);
    ASSERT_TRUE(HealthOf(near).isDead());
    EXPECT_GT(Lost(far), 0) << "the next one in sight once the first fell";
    // Dummies never shoot, so the fighter must come out unhurt.
    EXPECT_TRUE(HealthOf(fighter).health == 100);
}

TEST_F(SkirmishTest, TurnsBeforeItFiresAndFiresAtTheGunsRate) {
    GameObject& fighter = Fighter("Fighter", {}, 2);
    // A quarter turn at 90 degrees a second takes 1 s: no shot is due at 0.9 s and the first one
    // is by 1.1 s.
    fighter.GetComponent<AIAim>()->turnSpeed = 90;
    const int shots = ShotsOf(fighter);
    GameObject& target = Dummy("Target", {-10, 0, 0});  // a quarter turn to the left
    Play(0.9);
    EXPECT_EQ(Count(shots), 0) << "still turning";
    Play(0.2);
    EXPECT_EQ(Count(shots), 1);
    Play(2.0);  // 0.5 s apart
    // Shots fall at about 1.0, 1.5, 2.0, 2.5 and 3.0 s, which makes five by 3.1 s and 50 damage.
    EXPECT_EQ(Count(shots), 5);
    EXPECT_FLOAT_EQ(Lost(target), 50);
}

TEST_F(SkirmishTest, WalksIntoRangeFacingItsTargetAndStopsThere) {
    GameObject& fighter = Fighter("Fighter", {}, 2);
    MotorOf(fighter).speed = 4;
    // At 35 m the target is inside the sight range of 40 but beyond the engage distance of 15, so
    // the fighter can shoot at once and still has to walk.
    GameObject& target = Dummy("Target", {0, 0, 35});
    Play(1);
    EXPECT_GT(MotorOf(fighter).position().z, 3) << "walking towards it";
    EXPECT_GT(Lost(target), 0) << "firing on the way";
    // It has to cover 35 - 15 = 20 m, 5 s at speed 4, so 7 s in all is enough to arrive.
    Play(6);
    const float distance = Vec3::Distance(MotorOf(fighter).position(), MotorOf(target).position());
    EXPECT_LE(distance, 15);
    // The lower bound catches a fighter that runs on towards its target instead of stopping once
    // in range.
    EXPECT_GT(distance, 12);
    const Vec3 stood = MotorOf(fighter).position();
    Play(2);
    // Compared exactly, so even a slow drift fails.
    EXPECT_EQ(MotorOf(fighter).position(), stood) << "in range it holds its ground";
}

TEST_F(SkirmishTest, TakesAFreeCoverPointNearItsTargetOneFighterAPoint) {
    GameObject& first = Fighter("First", {}, 2);
    GameObject& second = Fighter("Second", {1, 0, 0}, 2);
    Dummy("Target", {0, 0, 20});
    // Near and Other lie about 12 and 12.6 m from the target and within 10 m of both fighters, so
    // both points qualify for either. Near is the closer one for each of them, so the second ends
    // up at Other only because Near is taken.
    CoverPoint("Near", {0, 0, 8});
    CoverPoint("Other", {4, 0, 8});
    CoverPoint("Behind", {0, 0, -5});   // too far from the target to fight from
    CoverPoint("TooFar", {30, 0, 20});  // beyond the search radius
    Play(4);
    // The tolerance allows for stopping a little short of the point.
    EXPECT_NEAR(Vec3::Distance(MotorOf(first).position(), {0, 0, 8}), 0, 0.6f);
    EXPECT_NEAR(Vec3::Distance(MotorOf(second).position(), {4, 0, 8}), 0, 0.6f);
    EXPECT_TRUE(MotorOf(first).isInCover);
    EXPECT_TRUE(MotorOf(first).isCrouching);
}

TEST_F(SkirmishTest, ACoverHeldByAFighterThatDiedIsFreeAgain) {
    GameObject& first = Fighter("First", {}, 2);
    Dummy("Target", {0, 0, 20});
    CoverPoint("Only", {0, 0, 8});
    Play(3);
    // The first fighter must really hold the point, or the second one reaching it would prove
    // nothing.
    ASSERT_NEAR(MotorOf(first).position().z, 8, 0.6f);
    // Set before the kill, so that the body is gone well before the second fighter arrives about 8
    // m further on.
    HealthOf(first).bodyRemovalDelay = 0.5f;  // out of the way
    HealthOf(first).Kill();
    GameObject& second = Fighter("Second", {2, 0, 0}, 2);
    Play(4);
    EXPECT_NEAR(Vec3::Distance(MotorOf(second).position(), {0, 0, 8}), 0, 0.6f);
}

TEST_F(SkirmishTest, ReloadsWhileNobodyIsInSightAndWhenTheClipRunsDry) {
    GameObject& fighter = Fighter("Fighter", {}, 2, 100, 3);
    const int shots = ShotsOf(fighter);
    GameObject& first = Dummy("First", {0, 0, 10}, 1, 20);
    // The shots come at about 0 and 0.5 s, 10 damage each against 20 health, and leave one of
    // three rounds.
    Play(0.6);  // two shots kill the first
    ASSERT_TRUE(HealthOf(first).isDead());
    EXPECT_EQ(GunOf(fighter).ammo(), 1);
    // One more frame, in which the brain finds no opponent left and starts the reload.
    world.Step();
    EXPECT_TRUE(GunOf(fighter).isReloading()) << "nobody in sight: the clip is filled";
    // Just over the reload time of 1 s.
    Play(1.1);
    EXPECT_EQ(GunOf(fighter).ammo(), 3);

    // Appears only after the clip is full again, so the next part starts from three rounds.
    GameObject& second = Dummy("Second", {4, 0, 10});
    // Three shots at 0.5 s apart are over soon after 1 s, so at 1.4 s the reload is still running.
    // The counter goes on from the first part: 2 + 3 = 5.
    Play(1.4);  // three shots, then the clip is empty and fills by itself for 1 s
    EXPECT_EQ(Count(shots), 5);
    EXPECT_TRUE(GunOf(fighter).isReloading());
    // The reload ends about 2.1 s after the second dummy appeared and one shot follows, the fourth
    // at this dummy, hence 40 damage.
    Play(1);
    EXPECT_EQ(Count(shots), 6);
    EXPECT_FLOAT_EQ(Lost(second), 40);
}

TEST_F(SkirmishTest, GoesLookingForAnOpponentItCannotSeeAndGetsRoundAWall) {
    GameObject& fighter = Fighter("Fighter", {}, 2);
    MotorOf(fighter).speed = 4;
    // Shortened well below the 40 m to the target, so it starts out unseen and the fighter has to
    // go and find it.
    fighter.GetComponent<AISight>()->range = 12;
    GameObject& target = Dummy("Target", {0, 0, 40});
    // Stands across the straight way to the target, 4 m wide, so walking straight ahead gets stuck
    // on it.
    Wall("Wall", {0, 1, 6}, {4, 3, 0.3f});
    // At speed 4 this allows 80 m of walking for a target 40 m away, enough for a detour.
    Play(20);
    EXPECT_GT(Lost(target), 0);
    EXPECT_GT(MotorOf(fighter).position().z, 20);
}

TEST_F(SkirmishTest, DisabledItStandsStill) {
    GameObject& fighter = Fighter("Fighter", {}, 2);
    Dummy("Target", {0, 0, 35});
    // Lets the walk begin first, since the target is out of engage range; disabling must then stop
    // a move already under way.
    Play(0.5);
    fighter.GetComponent<AIFighterBrain>()->SetEnabled(false);
    const Vec3 stood = MotorOf(fighter).position();
    Play(2);
    EXPECT_EQ(MotorOf(fighter).position(), stood);
}

TEST_F(SkirmishTest, WithoutSkirmishTheBrainHoldsItsGround) {
    // A level's enemies carry legs too and must not walk off.
    GameObject& enemy = Fighter("Enemy", {}, 2);
    enemy.GetComponent<AIFighterBrain>()->skirmish = false;
    // The same distance makes a skirmishing fighter walk, so standing still here comes from the
    // flag alone.
    Dummy("Target", {0, 0, 35});
    CoverPoint("Cover", {0, 0, 25});
    Play(3);
    EXPECT_EQ(MotorOf(enemy).position(), Vec3::Zero());
}

TEST_F(SkirmishTest, TwoTeamsOnEitherSideOfWallsFightUntilOneIsGone) {
    std::vector<GameObject*> teams[2];
    for (int i = 0; i < 4; ++i) {
        // Spreads the four over x = -6, -2, 2 and 6, with each team's points on its own side of
        // the middle.
        const float x = static_cast<float>(i) * 4 - 6;
        teams[0].push_back(&Fighter("A" + std::to_string(i), {x, 0, -25}, 1, 60));
        teams[1].push_back(&Fighter("B" + std::to_string(i), {x, 0, 25}, 2, 60));
        // Characters are built facing +z, so the team at z = 25 is turned round to face the other.
        teams[1].back()->transform().SetRotation(Quat::Euler(0, 180, 0));
        CoverPoint("CoverA" + std::to_string(i), {x, 0, -8});
        CoverPoint("CoverB" + std::to_string(i), {x, 0, 8});
    }
    // Overrides the accuracy of 1 that Fighter sets; at 60 health a fighter falls to six hits.
    for (GameObject* c : teams[0]) c->GetComponent<AIFighterBrain>()->accuracy = 0.4f;
    for (GameObject* c : teams[1]) c->GetComponent<AIFighterBrain>()->accuracy = 0.3f;
    Wall("Middle", {0, 1, 0}, {6, 2, 0.5f});
    auto living = [](const std::vector<GameObject*>& team) {
        int n = 0;
        for (GameObject* c : team) n += HealthOf(*c).isDead() ? 0 : 1;
        return n;
    };
    double seconds = 0;
    // Runs in steps of a second and gives up at 180, so a stalemate fails the test instead of
    // hanging it.
    while (living(teams[0]) > 0 && living(teams[1]) > 0 && seconds < 180) {
        Play(1);
        seconds += 1;
    }
    // Either team may win, and both being gone counts as well; only a fight that does not finish
    // is an error.
    EXPECT_TRUE(living(teams[0]) == 0 || living(teams[1]) == 0) << "still fighting after 180 s";
}

}  // namespace
}  // namespace overmatch
