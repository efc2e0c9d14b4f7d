/*
 * Checks how bodies move, both over physics steps under gravity and velocity, and through
 * MovePosition, which acts inside the call and returns false when a solid cuts the move short.
 * Table-driven tests build a fresh World for each case; the others use the fixture's world and
 * count steps, 50 of them making one second. Where bodies must hit something, the final position
 * shows where they stopped and the journal shows the contact.
 */
#include "PhysicsProbe.h"
#include "platform/engine/physics/Rigidbody2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class Rigidbodies : public test::PhysicsWorld {};

TEST_F(Rigidbodies, GravityMovesOnlyFreeDynamicBodies) {
    struct Case {
        const char* name;
        bool useGravity;
        bool isKinematic;
        bool falls;
    };
    for (Case c : {Case{"dynamic", true, false, true}, Case{"no gravity", false, false, false},
                   Case{"kinematic", true, true, false}}) {
        SCOPED_TRACE(c.name);
        World w;
        auto& o = w.CreateObject("Body");
        o.transform().SetPosition({0, 10, 0});
        auto& b = o.AddComponent<Rigidbody>();
        b.useGravity = c.useGravity;
        b.isKinematic = c.isKinematic;
        w.Advance(1);
        if (c.falls) {
            // Half g t² after one second, give or take the step.
            EXPECT_NEAR(o.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
            EXPECT_NEAR(b.velocity.y, -9.81f, 0.25f);
        } else {
            // Compared exactly: a body that gravity skips must not drift at all.
            EXPECT_EQ(o.transform().position().y, 10);
        }
    }
}

TEST_F(Rigidbodies, FrozenHeightHoldsUnderGravityVelocityAndMovePosition) {
    auto& o = Sphere("Walker", {0, 1, 0});
    auto& body = Body(o, {2, 5, 0}, true);
    body.constraints.freezePositionY = true;

    // One second at 2 m/s gives x = 2, while neither the upward 5 m/s nor gravity may change y.
    Steps(50);
    EXPECT_EQ(o.transform().position().y, 1);
    EXPECT_NEAR(o.transform().position().x, 2, 0.01f);
    // The frozen axis drops the 7 from the target, and the call still counts as a completed move.
    EXPECT_TRUE(body.MovePosition({3, 7, 0}));
    EXPECT_EQ(o.transform().position(), Vec3(3, 1, 0));
}

TEST_F(Rigidbodies, FrozenRotationAxesDoNotSpin) {
    auto& o = Box("Spinner", {0, 0, 0});
    auto& body = Body(o);
    body.angularVelocity = {90, 90, 0};
    body.constraints.freezeRotationX = true;
    // 90 degrees a second for one second turns forward from +z to +x; a turn about x as well would
    // tilt it out of the horizontal plane.
    Steps(50);
    Vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-3f) << "a quarter turn about y only";
    EXPECT_NEAR(f.y, 0, 1e-3f);
}

TEST_F(Rigidbodies, MovePositionStopsShortOfTheFirstSolidInTheWay) {
    struct Case {
        const char* name;
        float wallThickness;
        float target;
    };
    // The thin wall and the long move: a check only at the end of the move would miss it.
    for (Case c : {Case{"thick wall", 1, 10}, Case{"thin wall, long move", 0.05f, 1000}}) {
        SCOPED_TRACE(c.name);
        World w;
        auto& wall = w.CreateObject("Wall");
        wall.transform().SetPosition({5, 0, 0});
        wall.AddComponent<BoxCollider>().size = {c.wallThickness, 4, 4};
        auto& mover = w.CreateObject("Mover");
        mover.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        auto& body = mover.AddComponent<Rigidbody>();
        body.isKinematic = true;

        EXPECT_FALSE(body.MovePosition({c.target, 0, 0}));
        // The mover's centre stops half its width before the wall: 5 - 0.5 - 0.25 = 4.25 for the
        // thick one, 5 - 0.025 - 0.25 = 4.725 for the thin one.
        float face = 5 - c.wallThickness / 2 - 0.25f;
        EXPECT_LT(mover.transform().position().x, face);
        EXPECT_NEAR(mover.transform().position().x, face, 0.005f);
        EXPECT_FALSE(body.MovePosition({c.target, 0, 0})) << "pushing on does not get it through";
        EXPECT_LT(mover.transform().position().x, face);
        EXPECT_TRUE(body.MovePosition({0, 0, 0}));
    }
}

TEST_F(Rigidbodies, BodyStartingInsideASolidCanLeaveIt) {
    Box("Rock", {0, 0, 0}, {2, 2, 2});
    auto& o = Sphere("Stuck", {0.5f, 0, 0});
    auto& body = Body(o);
    // The sphere starts well inside the rock, which spans x from -1 to 1. A solid already
    // overlapped at the start does not block the way out.
    EXPECT_TRUE(body.MovePosition({5, 0, 0}));
    EXPECT_EQ(o.transform().position(), Vec3(5, 0, 0));
}

TEST_F(Rigidbodies, BodyLandingOnTheGroundSlidesAlongIt) {
    auto& ground = Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    (void)ground;
    // The centre starts 0.1 above its resting height, so the ball lands early and slides for most
    // of the second without losing speed.
    auto& o = Sphere("Ball", {0, 0.6f, 0});
    auto& body = Body(o, {3, 0, 0}, true);
    Steps(50);
    EXPECT_NEAR(o.transform().position().x, 3, 0.05f) << "gravity into the ground does not stop it";
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(body.velocity.x, 3, 1e-4f);
}

TEST_F(Rigidbodies, FastBodyDoesNotPassThroughAThinWall) {
    auto& wall = Box("Wall", {10, 0, 0}, {0.05f, 4, 4});
    Probe(wall);
    auto& bullet = Sphere("Bullet", {0, 0, 0}, 0.05f);
    // At 400 m/s a step covers 8 m, so checking end positions alone would go from x = 8 to 16 and
    // skip the 0.05 m wall at 10.
    Body(bullet, {400, 0, 0});
    Steps(5);
    EXPECT_LT(bullet.transform().position().x, 10);
    EXPECT_THAT(journal, ElementsAre("Wall.Collision(Bullet)"));
}

TEST_F(Rigidbodies, FlatBodyFliesInItsPlaneUnderScaledGravityAndHitsWhatIsThere) {
    struct Case {
        float gravityScale;
        float yAfterHalfSecond;
    };
    // With gravity, y after half a second is 2.5 - 1.226 = 1.274; with a scale of 0 it is the
    // plain 2.5.
    for (Case c : {Case{1, 5 * 0.5f - 0.5f * 9.81f * 0.25f}, Case{0, 2.5f}}) {
        SCOPED_TRACE(c.gravityScale);
        World w;
        auto& o = w.CreateObject("Shell");
        o.transform().SetPosition({0, 0, 3});
        o.AddComponent<SphereCollider>().radius = 0.1f;
        auto& body = o.AddComponent<Rigidbody2D>();
        body.velocity = {10, 5};
        body.gravityScale = c.gravityScale;
        w.Advance(0.5);
        EXPECT_NEAR(o.transform().position().x, 5, 0.2f);
        EXPECT_NEAR(o.transform().position().y, c.yAfterHalfSecond, 0.15f);
        EXPECT_EQ(o.transform().position().z, 3);
    }

    auto& target = Box("Target", {3, 0, 0}, {1, 4, 4});
    Probe(target);
    auto& shell = Sphere("Shell", {0, 0, 0}, 0.1f);
    // At 0.4 m a step the shell would travel 8 m in 20 steps; the target's near face at x = 2.5
    // has to stop it.
    shell.AddComponent<Rigidbody2D>().velocity = {20, 0};
    Steps(20);
    EXPECT_LT(shell.transform().position().x, 2.5f);
    EXPECT_THAT(journal, ElementsAre("Target.Collision(Shell)"));
}

}  // namespace
}  // namespace overmatch
