#include "LifecycleRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// A behaviour whose member operations note their calls with the frame they ran in.
class Timer : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    int fixedSteps = 0;

    void Ring() { Note("ring"); }
    void Chime() { Note("chime"); }
    void Tick() { Note("tick"); }
    void FixedUpdate() override { ++fixedSteps; }

protected:
    void Note(const char* what) {
        calls->push_back(std::string(what) + "@" + std::to_string(world().frameCount()));
    }
};

class Scheduling : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    World world;
    Timer& timer = MakeTimer("Clock");

    Timer& MakeTimer(const std::string& name) {
        auto& t = world.CreateObject(name).AddComponent<Timer>();
        t.calls = &calls;
        return t;
    }
};

TEST_F(Scheduling, DelayedCallFiresOnTheFrameItsGameTimeIsReached) {
    timer.Invoke(&Timer::Ring, 1.0);
    world.Step(59);
    EXPECT_TRUE(calls.empty());
    world.Step(1);
    EXPECT_THAT(calls, ElementsAre("ring@60"));
    world.Step(120);
    EXPECT_EQ(calls.size(), 1u) << "a delayed call fires once";
}

TEST_F(Scheduling, TimeScaleZeroStopsDelayedCallsAndPhysicsAndTinyScaleCrawls) {
    struct Case {
        float scale;
        int frames;
        bool fires;
    };
    for (Case c : {Case{0.0f, 10'000, false}, Case{1e-7f, 10'000, false}, Case{1.0f, 60, true}}) {
        World w;
        std::vector<std::string> log;
        auto& t = w.CreateObject("T").AddComponent<Timer>();
        t.calls = &log;
        w.SetTimeScale(c.scale);
        t.Invoke(&Timer::Ring, 1.0);
        w.Step(c.frames);
        EXPECT_EQ(!log.empty(), c.fires) << "scale " << c.scale;
        if (c.scale == 0.0f) {
            EXPECT_EQ(t.fixedSteps, 0);
            EXPECT_EQ(w.time(), 0.0);
        }
        if (c.scale == 1e-7f) {
            EXPECT_GT(w.time(), 0.0) << "game time still crawls forward";
        }
    }
}

TEST_F(Scheduling, FixedStepsFollowGameTime) {
    world.Step(60);
    EXPECT_EQ(timer.fixedSteps, 50) << "one second of 0.02 s steps";
    World fiftyHertz;
    fiftyHertz.SetFrameDuration(0.02);
    auto& t = fiftyHertz.CreateObject("T").AddComponent<Timer>();
    fiftyHertz.Step(500);
    EXPECT_EQ(t.fixedSteps, 500) << "frames of exactly one step never drop one to rounding";
    world.SetTimeScale(0.5f);
    world.Step(60);
    EXPECT_EQ(timer.fixedSteps, 75);
}

TEST_F(Scheduling, AFrameOwingMoreStepsThanItsBoundRunsTheBoundAndDropsTheRest) {
    // 1e30 times a 1/60 s frame: a loop taking one step at a time off that would never end.
    world.SetTimeScale(1e30f);
    world.Step();
    EXPECT_EQ(timer.fixedSteps, World::kMaxFixedStepsPerFrame);
    EXPECT_TRUE(world.log().Contains("that time is dropped"));
    world.SetTimeScale(1.0f);
    world.Step(60);
    EXPECT_EQ(timer.fixedSteps, World::kMaxFixedStepsPerFrame + 50) << "the dropped time is not owed later";
}

TEST_F(Scheduling, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
    timer.Invoke(&Timer::Chime, 0.5);
    timer.Invoke(&Timer::Ring, 0.25);
    timer.Invoke(&Timer::Tick, 0.5);
    world.Advance(1.0);
    EXPECT_THAT(calls, ElementsAre("ring@15", "chime@30", "tick@30"));
}

TEST_F(Scheduling, DelayedCallSurvivesDeactivationButNotDestruction) {
    Timer& doomed = MakeTimer("Doomed");
    timer.Invoke(&Timer::Ring, 0.5);
    doomed.Invoke(&Timer::Chime, 0.5);
    timer.gameObject().SetActive(false);
    world.Destroy(doomed.gameObject());
    world.Advance(1.0);
    EXPECT_THAT(calls, ElementsAre("ring@30"));
}

TEST_F(Scheduling, RepeatingCallStopsOnDeactivationForGood) {
    timer.InvokeRepeating(&Timer::Tick, 0.1, 0.25);
    world.Advance(0.5);
    EXPECT_THAT(calls, ElementsAre("tick@6", "tick@21"));
    timer.gameObject().SetActive(false);
    timer.gameObject().SetActive(true);
    world.Advance(1.0);
    EXPECT_EQ(calls.size(), 2u) << "reactivation does not bring it back";
}

TEST_F(Scheduling, CallScheduledWhileCallsFireWaitsForTheNextFrame) {
    struct Chain : Timer {
        void Again() {
            Tick();
            Invoke(&Chain::Again, 0.0);
        }
    };
    auto& chain = world.CreateObject("Chain").AddComponent<Chain>();
    chain.calls = &calls;
    chain.Invoke(&Chain::Again, 0.0);
    world.Step(3);
    EXPECT_THAT(calls, ElementsAre("tick@1", "tick@2", "tick@3"));
}

// Journals its per-frame hooks and, once, schedules a zero-delay call from the hook named.
class PhaseTimer : public Timer {
public:
    std::string from;

    void Start() override { ScheduleFrom("Start"); }
    void FixedUpdate() override { ScheduleFrom("FixedUpdate"); }
    void Update() override {
        Note("update");
        ScheduleFrom("Update");
    }
    void LateUpdate() override {
        Note("late");
        ScheduleFrom("LateUpdate");
    }
    void ScheduleFrom(const std::string& hook) {
        if (hook != from || scheduled_) return;
        scheduled_ = true;
        Note("schedule");
        Invoke(&Timer::Ring, 0.0);
    }

private:
    bool scheduled_ = false;
};

TEST_F(Scheduling, ZeroDelayCallFiresInTheNextFrameWhicheverPhaseScheduledIt) {
    struct Case {
        std::string from;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"outside", {"schedule@0", "update@1", "ring@1", "chime@1", "late@1", "update@2", "late@2"}},
        {"Start", {"schedule@1", "update@1", "chime@1", "late@1", "update@2", "ring@2", "late@2"}},
        {"FixedUpdate", {"schedule@1", "update@1", "chime@1", "late@1", "update@2", "ring@2", "late@2"}},
        {"Update", {"update@1", "schedule@1", "chime@1", "late@1", "update@2", "ring@2", "late@2"}},
        {"LateUpdate", {"update@1", "chime@1", "late@1", "schedule@1", "update@2", "ring@2", "late@2"}},
    };
    for (const Case& c : cases) {
        World w;
        w.SetFrameDuration(World::kFixedStep);  // a physics step in every frame
        std::vector<std::string> log;
        auto& t = w.CreateObject("Clock").AddComponent<PhaseTimer>();
        t.calls = &log;
        t.from = c.from;
        // Due in the first frame; a call a start schedules comes due earlier yet must wait.
        t.Invoke(&Timer::Chime, World::kFixedStep);
        t.ScheduleFrom("outside");
        w.Step(2);
        EXPECT_EQ(log, c.expected) << "scheduled from " << c.from;
    }
}

TEST_F(Scheduling, AdvancingFurtherThanFramesCanCountIsRefused) {
    world.Advance(1e300);
    world.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(world.frameCount(), 0u);
    EXPECT_TRUE(world.log().Contains("more frames than can be counted"));
}

TEST_F(Scheduling, DestroyAfterSecondsCountsGameTime) {
    auto& o = world.CreateObject("Body");
    Ref<GameObject> ref(o);
    world.Destroy(o, 5.0);
    world.Advance(4.9);
    EXPECT_TRUE(ref);
    world.Advance(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace overmatch
