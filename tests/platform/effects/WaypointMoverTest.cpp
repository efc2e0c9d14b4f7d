/*
 * Sends a WaypointMover along a short path by advancing the World's clock, and compares the
 * camera's place and the number of end events with what speed times time gives. The fixture builds
 * the mover, its two waypoints and a listener that counts into ends.
 */
#include "platform/effects/WaypointMover.h"
#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Has no behaviour: it is there to own the listener on onPathEnd.
class Owner : public Component {};

class WaypointMoverTest : public ::testing::Test {
protected:
    World world;
    GameObject& camera = world.CreateObject("StoryCamera");
    WaypointMover& mover = Mover();
    // Set to 0 after Mover() has run, which is harmless because the listener touches it when the
    // path ends, not when it is added.
    int ends = 0;

    // 3 m along +x, then 4 m along +z: 7 m at 5 m/s, 1.4 s.
    WaypointMover& Mover() {
        auto& m = camera.AddComponent<WaypointMover>();
        m.speed = 5;
        m.waypoints = {Ref<GameObject>(Point("P0", {3, 0, 0})), Ref<GameObject>(Point("P1", {3, 0, 4}))};
        m.onPathEnd.AddListener(world.CreateObject("Listener").AddComponent<Owner>(), [this] { ++ends; });
        return m;
    }
    GameObject& Point(const std::string& name, Vec3 p) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(p);
        return o;
    }
};

TEST_F(WaypointMoverTest, TravelsThePathAtItsSpeedAndRaisesTheEndOnce) {
    // 5 m in one second: 3 m to the corner and 2 m beyond it.
    world.Advance(1.0);
    EXPECT_NEAR(Vec3::Distance(camera.transform().position(), {3, 0, 2}), 0, 1e-3f) << "round the corner";
    EXPECT_NEAR(camera.transform().forward().z, 1, 1e-4f) << "facing the way it goes";
    // 1.38 s is 6.9 m, just short of the end; the next 0.04 s passes 7 m.
    world.Advance(0.38);
    EXPECT_EQ(ends, 0);
    world.Advance(0.04);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(mover.hasFinished());
    world.Advance(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(camera.transform().position(), Vec3(3, 0, 4));
}

TEST_F(WaypointMoverTest, StopHaltsItWithoutTheEnd) {
    world.Advance(0.4);
    mover.Stop();
    Vec3 at = camera.transform().position();
    world.Advance(3);
    EXPECT_EQ(camera.transform().position(), at);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(mover.isMoving());
}

TEST_F(WaypointMoverTest, PausedTimeHoldsItStill) {
    world.SetTimeScale(0);
    world.Advance(3);
    EXPECT_EQ(camera.transform().position(), Vec3::Zero());
    EXPECT_EQ(ends, 0);
}

TEST_F(WaypointMoverTest, AWaypointDestroyedOnTheWayIsPassedOverAndAnEmptyPathEndsAtOnce) {
    // With P0 gone the way from the origin to (3, 0, 4) is 5 m, done in 1.0 s; by the corner it
    // would take 1.4 s and ends would still be 0.
    world.Destroy(*mover.waypoints[0]);
    world.Advance(1.1);
    EXPECT_EQ(ends, 1) << "straight to the last one: 5 m, not 7";

    GameObject& other = world.CreateObject("Other");
    auto& empty = other.AddComponent<WaypointMover>();
    int emptyEnds = 0;
    empty.onPathEnd.AddListener(empty, [&] { ++emptyEnds; });
    world.Step(3);
    EXPECT_EQ(emptyEnds, 1) << "nothing to travel: a cut scene without a path does not hang";
}

}  // namespace
}  // namespace overmatch
