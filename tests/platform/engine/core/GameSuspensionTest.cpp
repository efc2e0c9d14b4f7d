/*
 * Checks what a world still does in a frame while its game is suspended, and when frame services
 * get their turn. The fixture holds one component that counts the game work done for it, and tests
 * compare those counters before, during and after suspension. Services are local objects that
 * record the frame and clock they see and can run actions at the start and end of a frame. The
 * expected numbers rest on a step of 1/60 second.
 */
#include "platform/engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// Counts every kind of game work a frame can do for it.
struct Work {
    int starts = 0, updates = 0, fixedSteps = 0, lateUpdates = 0, rings = 0, routineSteps = 0;
    // The start value lies below any reading of the clock, so an Update that never ran cannot pass
    // for one that did.
    double updateClock = -1;  // the unscaled time the last Update saw
};

class Busy : public Component {
public:
    Work work;

    void Start() override { ++work.starts; }
    void Update() override {
        ++work.updates;
        work.updateClock = world().unscaledTime();
    }
    void FixedUpdate() override { ++work.fixedSteps; }
    void LateUpdate() override { ++work.lateUpdates; }
    void Ring() { ++work.rings; }
    // Suspends before it counts, so starting the routine adds nothing and the first step is
    // counted in the next frame that runs game work.
    Routine Pulse() {
        while (true) {
            co_await NextFrame();
            ++work.routineSteps;
        }
    }
};

// A service that notes the frame and the clock it saw, and runs an optional action, and
// another one as each frame ends.
class Clock : public FrameService {
public:
    std::vector<std::string> seen;
    std::function<void(World&)> action;
    std::function<void(World&)> atEnd;

    void OnFrame(World& world) override {
        seen.push_back(std::to_string(world.frameCount()) + "@" + std::to_string(world.unscaledTime()));
        // Calling an empty std::function throws, hence the test before the call.
        if (action) action(world);
    }
    void OnFrameEnd(World& world) override {
        if (atEnd) atEnd(world);
    }
};

class GameSuspension : public ::testing::Test {
protected:
    World world;
    // Declared after the world because its initializer creates the object there; members are
    // initialized in the order of their declaration.
    Busy& busy = world.CreateObject("Busy").AddComponent<Busy>();
};

TEST_F(GameSuspension, FramesAndUnscaledTimePassButNoGameWorkRuns) {
    world.Step(1);
    // Half a second is 30 frames of game time. None of them has passed when the game is suspended
    // below.
    busy.Invoke(&Busy::Ring, 0.5);
    busy.StartCoroutine(busy.Pulse());
    const Work before = busy.work;
    const double gameTime = world.time();
    const double clock = world.unscaledTime();

    world.SetGameSuspended(true);
    Busy& late = world.CreateObject("Late").AddComponent<Busy>();
    world.Step(120);

    // One frame before the suspension and 120 during it make 121, and 120 / 60 gives the 2 seconds
    // of unscaled time.
    EXPECT_EQ(world.frameCount(), 121u);
    EXPECT_NEAR(world.unscaledTime() - clock, 2.0, 1e-9);
    EXPECT_EQ(world.time(), gameTime);
    EXPECT_EQ(world.deltaTime(), 0.0f);
    EXPECT_EQ(busy.work.updates, before.updates);
    EXPECT_EQ(busy.work.fixedSteps, before.fixedSteps);
    EXPECT_EQ(busy.work.lateUpdates, before.lateUpdates);
    EXPECT_EQ(busy.work.routineSteps, before.routineSteps);
    EXPECT_EQ(busy.work.rings, 0) << "a delayed call counts game time, which stood still";
    EXPECT_EQ(late.work.starts, 0) << "a component made while suspended starts once the game resumes";

    world.SetGameSuspended(false);
    world.Step(1);
    EXPECT_EQ(late.work.starts, 1);
    EXPECT_EQ(busy.work.updates, before.updates + 1);
    EXPECT_EQ(busy.work.routineSteps, before.routineSteps + 1);
    EXPECT_GT(world.time(), gameTime);
    // With the frame just run this makes 29 frames, or about 0.483 seconds, still short of the 0.5
    // asked for. The next frame completes the delay.
    world.Step(28);
    EXPECT_EQ(busy.work.rings, 0);
    world.Step(1);
    EXPECT_EQ(busy.work.rings, 1) << "the delay resumes where it stopped: 30 frames of game time in all";
}

TEST_F(GameSuspension, DestroysAskedForWhileSuspendedStillHappenAtTheFrameEnd) {
    GameObject& doomed = world.CreateObject("Doomed");
    const Ref<GameObject> ref(doomed);
    Clock clock;
    clock.action = [&](World& w) {
        // Asks for the destroy inside the second suspended frame, so the end of that same frame
        // has to carry it out.
        if (w.frameCount() == 2) w.Destroy(doomed);
    };
    world.AddFrameService(clock);
    world.SetGameSuspended(true);
    world.Step(2);
    EXPECT_FALSE(ref.IsValid());
    // The world belongs to the fixture and outlives this local service, so the service is taken
    // out before it goes.
    world.RemoveFrameService(clock);
}

// The three frames run with time scale zero, with the game suspended and normally. The service
// sees the clock move on by 1/60 in each, whatever the game does.
TEST_F(GameSuspension, ServicesRunFirstInEveryFrameWithTheFramesClockEvenAtTimeScaleZero) {
    Clock clock;
    world.AddFrameService(clock);
    world.SetTimeScale(0.0f);
    world.Step(1);
    world.SetGameSuspended(true);
    world.Step(1);
    world.SetGameSuspended(false);
    world.SetTimeScale(1.0f);
    world.Step(1);
    // Both sides go through to_string, which keeps six decimals, so tiny rounding differences in
    // the clock do not matter.
    EXPECT_THAT(clock.seen, ElementsAre("1@" + std::to_string(1 / 60.0), "2@" + std::to_string(2 / 60.0),
                                        "3@" + std::to_string(3 / 60.0)));
    EXPECT_EQ(busy.work.updateClock, world.unscaledTime())
        << "the game's part of a frame sees the same clock";
    world.RemoveFrameService(clock);
    world.Step(1);
    EXPECT_EQ(clock.seen.size(), 3u);
}

// The end of a frame is final for what the frame did: its ticks have run and its destroys are
// swept, in a suspended frame as well.
TEST_F(GameSuspension, ServicesAlsoRunLastInEveryFrameAfterTheDestroySweep) {
    std::vector<std::string> ends;
    Clock clock;
    // Creates an object and asks for its destroy in the same frame; finding it by name at the
    // frame's end would mean that the sweep had not run yet.
    clock.action = [&](World& w) { w.Destroy(w.CreateObject("Doomed")); };
    clock.atEnd = [&](World& w) {
        ends.push_back(std::to_string(w.frameCount()) + ": " + std::to_string(busy.work.lateUpdates) +
                       " late, " + (w.Find("Doomed") ? "not swept" : "swept"));
    };
    world.AddFrameService(clock);
    world.Step(1);
    world.SetGameSuspended(true);
    world.Step(1);
    // The late update count is already 1 when the first frame ends, and stays 1 in the second
    // because that frame is suspended.
    EXPECT_THAT(ends, ElementsAre("1: 1 late, swept", "2: 1 late, swept"));
    world.RemoveFrameService(clock);
}

TEST_F(GameSuspension, AServiceAddedDuringThePassRunsNextFrameAndOneRemovedDuringItIsSkipped) {
    Clock first, second, third;
    // The first service runs before the second, so the removal comes ahead of the second one's
    // turn in the same pass.
    first.action = [&](World& w) {
        if (w.frameCount() == 1) {
            w.AddFrameService(third);
            w.RemoveFrameService(second);
        }
    };
    world.AddFrameService(first);
    world.AddFrameService(second);
    world.AddFrameService(first);  // once is enough
    world.Step(2);
    // Two calls in two frames show that the repeated registration did not make the service run
    // twice per frame.
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_EQ(third.seen.size(), 1u);
    EXPECT_EQ(third.seen[0].substr(0, 2), "2@");
    world.RemoveFrameService(first);
    world.RemoveFrameService(third);
}

}  // namespace
}  // namespace overmatch
