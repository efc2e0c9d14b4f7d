/*
 * Tests the world's clock and its delayed calls: when calls fire, in what order, what cancels
 * them, and how fixed steps follow scaled game time. Timer components write each call with its
 * frame number, so an expected "ring@60" fixes both the call and the frame. Calls are scheduled
 * between frames or from hooks, and Step or Advance then runs the frames that fire them. The
 * largest test runs the scheduler beside a simple sorted list and compares the two journals. The
 * default frame lasts 1/60 s, from which the frame numbers below follow.
 */
#include "LifecycleRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// A behaviour whose member operations note their calls with the frame they ran in.
class Timer : public Component {
public:
    // Must be set before the first noted call, since Note writes through it unchecked.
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
    // Initialised through the world and the journal, so it has to be declared after both.
    Timer& timer = MakeTimer("Clock");

    Timer& MakeTimer(const std::string& name) {
        auto& t = world.CreateObject(name).AddComponent<Timer>();
        t.calls = &calls;
        return t;
    }
};

TEST_F(Scheduling, DelayedCallFiresOnTheFrameItsGameTimeIsReached) {
    timer.Invoke(&Timer::Ring, 1.0);
    // One second is due at frame 60 of 1/60 s each, so after 59 frames nothing may have fired.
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
    // At 1e-7, 10,000 frames are about 167 s of real time but only some 0.000017 s of game time,
    // far short of the 1 s delay.
    for (Case c : {Case{0.0f, 10'000, false}, Case{1e-7f, 10'000, false}, Case{1.0f, 60, true}}) {
        // A world of its own per case keeps time and scale from carrying over.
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
    // At half speed 60 frames are 0.5 s of game time, which is 25 steps on top of the 50 already
    // counted.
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
    // A second at normal speed owes 50 steps; a higher count would mean that part of the huge
    // frame had been carried over.
    world.Step(60);
    EXPECT_EQ(timer.fixedSteps, World::kMaxFixedStepsPerFrame + 50) << "the dropped time is not owed later";
}

TEST_F(Scheduling, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
    timer.Invoke(&Timer::Chime, 0.5);
    timer.Invoke(&Timer::Ring, 0.25);
    timer.Invoke(&Timer::Tick, 0.5);
    world.Advance(1.0);
    // 0.25 s falls in frame 15 and 0.5 s in frame 30. Chime was scheduled before Tick, so it goes
    // first in their shared frame.
    EXPECT_THAT(calls, ElementsAre("ring@15", "chime@30", "tick@30"));
}

TEST_F(Scheduling, DelayedCallSurvivesDeactivationButNotDestruction) {
    Timer& doomed = MakeTimer("Doomed");
    timer.Invoke(&Timer::Ring, 0.5);
    doomed.Invoke(&Timer::Chime, 0.5);
    // Switching the object off leaves its one-time call in place, while destroying the other
    // object drops its call.
    timer.gameObject().SetActive(false);
    world.Destroy(doomed.gameObject());
    world.Advance(1.0);
    EXPECT_THAT(calls, ElementsAre("ring@30"));
}

TEST_F(Scheduling, RepeatingCallStopsOnDeactivationForGood) {
    timer.InvokeRepeating(&Timer::Tick, 0.1, 0.25);
    world.Advance(0.5);
    // The first call comes at 0.1 s, frame 6, and the next at 0.35 s, frame 21. The third would be
    // due at 0.6 s, beyond the half second run here.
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
            // If a call scheduled during firing could run in the same frame, this zero delay would
            // keep that frame going for ever.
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
    // Compared with the name each hook passes to ScheduleFrom. "outside" matches no hook, so that
    // case is scheduled by the test itself.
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
        // Schedules at most once, so the second frame shows when the call fires and not another
        // one being made.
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
    // The rows also pin the order within a frame: Start and FixedUpdate, then Update, then due
    // calls, then LateUpdate. In the "Start" row the ring is due before the chime, yet it waits
    // for frame 2 because it was scheduled during frame 1.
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
        // Returns at once unless the case is "outside", where it schedules before the first frame
        // and the call is due in frame 1.
        t.ScheduleFrom("outside");
        w.Step(2);
        EXPECT_EQ(log, c.expected) << "scheduled from " << c.from;
    }
}

// A timer that says which one it is.
class NumberedTimer : public Timer {
public:
    std::string number;
    void Hit() { Note(number.c_str()); }
};

// Thousands of calls with varied delays, some repeating, some to targets destroyed on the way,
// over frames whose time scale keeps changing: they fire as a plain list of everything pending,
// sorted each frame, fires them.
TEST_F(Scheduling, ManyCallsFireAsASortedListOfEverythingPendingWould) {
    // One entry of the reference model: what the scheduler must know about a call to decide when
    // it fires and in what place.
    struct Pending {
        double due;
        std::uint64_t sequence;
        std::uint64_t scheduledInFrame;  // fires only in a later frame
        std::size_t target;
        double rate;  // < 0: once
    };
    constexpr std::size_t kTargets = 40;
    constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    std::vector<NumberedTimer*> targets;
    std::vector<std::uint64_t> goneFrom(kTargets, kNever);  // the first frame its calls are dropped
    for (std::size_t i = 0; i < kTargets; ++i) {
        // The objects share one name; the number is what tells their journal entries apart.
        auto& t = world.CreateObject("T").AddComponent<NumberedTimer>();
        t.calls = &calls;
        t.number = std::to_string(i);
        targets.push_back(&t);
    }
    std::vector<std::string> expected;
    std::vector<Pending> pending;
    std::uint64_t sequence = 0;
    // A fixed seed makes each run draw the same calls, so a failure can be repeated.
    Random random(7);
    // The list includes a negative delay, which counts as none, and two that cannot come due: 600
    // frames at the highest scale, 60, give at most 600 s of game time. Those two stay pending to
    // the end and enter the final count.
    const double delays[] = {0.0,
                             -1.0,
                             1e-13,
                             0.01,
                             0.1,
                             0.25,
                             0.5,
                             1.0 / 60,
                             2.0,
                             7.5,
                             40.0,
                             1e9,
                             std::numeric_limits<double>::infinity()};
    const float scales[] = {1.0f, 0.0f, 0.5f, 3.0f, 1e-7f, 60.0f};
    // Relies on the upper end of the integer range being excluded; otherwise it could read past
    // the array.
    auto pick = [&](auto& options) { return options[random.Range(0, static_cast<int>(std::size(options)))]; };

    for (std::uint64_t frame = 1; frame <= 600; ++frame) {
        if (frame % 50 == 1) world.SetTimeScale(pick(scales));
        for (int n = random.Range(0, 12); n > 0; --n) {
            const auto target = static_cast<std::size_t>(random.Range(0, static_cast<int>(kTargets)));
            // From this frame on the component is destroyed and its pointer must not be used.
            if (goneFrom[target] <= frame) continue;
            const double delay = pick(delays);
            const bool repeating = random.Range(0, 20) == 0;
            const double rate = repeating ? static_cast<double>(random.Range(0.0f, 2.0f)) : -1.0;
            if (repeating) {
                targets[target]->InvokeRepeating(&NumberedTimer::Hit, delay, rate);
            } else {
                targets[target]->Invoke(&NumberedTimer::Hit, delay);
            }
            // Mirrors the call just made. It is made between frames, when the world has counted
            // frame - 1 frames, so the coming frame may already fire it.
            pending.push_back({world.time() + std::max(0.0, delay), sequence++, frame - 1, target, rate});
        }
        if (frame % 97 == 0) {
            // Destroyed at the end of the coming frame: its calls due in that frame still fire.
            const auto target = static_cast<std::size_t>(random.Range(0, static_cast<int>(kTargets)));
            if (goneFrom[target] == kNever) {
                world.Destroy(targets[target]->gameObject());
                // Destroyed during frame 97, for example, a target still fires then and is dropped
                // from frame 98.
                goneFrom[target] = frame + 1;
            }
        }
        world.Step();

        const double now = world.time();
        std::vector<Pending> due;
        std::vector<Pending> waiting;
        for (const Pending& p : pending) {
            // A call is due within a small tolerance for rounding, and never in the frame that
            // scheduled it.
            const bool isDue = p.due <= now + World::kTimeEpsilon && p.scheduledInFrame < frame;
            (isDue ? due : waiting).push_back(p);
        }
        // The sequence number settles equal due times. std::sort does not keep the order of equal
        // elements by itself.
        std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        for (Pending& p : due) {
            // A destroyed target's call leaves the model only when it comes due; until then it
            // counts as pending, and the last check holds the scheduler to the same count.
            if (frame >= goneFrom[p.target]) continue;
            expected.push_back(std::to_string(p.target) + "@" + std::to_string(frame));
            if (p.rate < 0) continue;
            // Repeats keep their rate as a float.
            p.due = std::max(p.due + static_cast<double>(static_cast<float>(p.rate)), now);
            // A new number places the repeat after calls already waiting for the same time.
            p.sequence = sequence++;
            p.scheduledInFrame = frame;
            waiting.push_back(p);
        }
        pending = std::move(waiting);
    }
    // Checks the length first, so that a missing or extra call stops the test before the lists are
    // compared.
    ASSERT_EQ(calls.size(), expected.size());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(world.scheduler().PendingCount(), pending.size());
}

TEST_F(Scheduling, AdvancingFurtherThanFramesCanCountIsRefused) {
    world.Advance(1e300);
    world.Advance(std::numeric_limits<double>::infinity());
    // The request is refused as a whole: not even one frame runs.
    EXPECT_EQ(world.frameCount(), 0u);
    EXPECT_TRUE(world.log().Contains("more frames than can be counted"));
}

TEST_F(Scheduling, DestroyAfterSecondsCountsGameTime) {
    auto& o = world.CreateObject("Body");
    Ref<GameObject> ref(o);
    world.Destroy(o, 5.0);
    // 4.9 s and then 5.1 s lie clearly on either side of the 5 s delay, so rounding in the frame
    // times cannot decide the result.
    world.Advance(4.9);
    EXPECT_TRUE(ref);
    world.Advance(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace overmatch
