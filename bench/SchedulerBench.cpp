// Delayed calls: 100,000 Component::Invoke calls with varied delays falling due over 10,000
// frames, against a std::priority_queue of std::function entries making the same calls in
// the same order (due time, then scheduling order).
//
// Fairness: the engine drops the calls of destroyed components itself; the baseline has no
// notion of destruction, so each of its entries calls a function that checks an "alive" flag
// on its target. Both sides schedule and fire the same 100,000 calls, and the same 10% of
// targets are gone before any call falls due. What is timed on both sides is the
// scheduling and frames 2..10,000. Outside the timing: building the targets, the destroys
// themselves and frame 1, where the engine sweeps them (object teardown is not scheduler
// work) and where no call is due on either side. The engine's frames also run their other
// phases, with nothing to tick; that small cost stays in its figure.
//
// The spread baseline allocates each target between game objects, where the engine's
// components sit, to tell the cost of where the targets live from the cost of the queue.

#include "platform/engine/core/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr int kCalls = 100'000;
constexpr int kTargets = 10'000;
constexpr int kFrames = 10'000;
constexpr double kFrameDuration = 1.0 / 60.0;

// One target in ten is destroyed before its calls come due.
bool Doomed(int target) { return target % 10 == 0; }
constexpr int kLiveCalls = kCalls - kCalls / 10;

std::string ObjectName(int i) {
    // Built by append: "T" + std::to_string(i) trips a false -Wrestrict in g++ 12 at -O3.
    return std::string("T").append(std::to_string(i));
}

// Call i goes to target i % kTargets after Delays()[i] seconds. The delays are multiples of
// 10 ms, so many calls share a due time and the tie order is exercised; all are due after
// frame 1 and by frame 10,000 (166.7 s of game time).
const std::vector<double>& Delays() {
    static const std::vector<double> delays = [] {
        std::vector<double> d;
        d.reserve(kCalls);
        std::uint64_t x = 0x9e3779b97f4a7c15ull;  // fixed seed: both sides and every run agree
        for (int i = 0; i < kCalls; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            d.push_back(0.05 + 0.01 * static_cast<double>(x % 16'600));
        }
        return d;
    }();
    return delays;
}

// Stops the clock for set-up and teardown; a no-op in the untimed order check.
class Clock {
public:
    explicit Clock(benchmark::State* state) : state_(state) {}
    void Pause() {
        if (state_) state_->PauseTiming();
    }
    void Resume() {
        if (state_) state_->ResumeTiming();
    }

private:
    benchmark::State* state_;
};

// ---- engine ----

class DelayedTarget : public Component {
public:
    int index = 0;
    std::vector<int>* trace = nullptr;

    void Fire() {
        ++calls_;
        if (trace) trace->push_back(index);
    }
    std::uint64_t calls() const { return calls_; }

private:
    std::uint64_t calls_ = 0;
};

std::uint64_t RunEngine(benchmark::State* state, std::vector<int>* trace) {
    Clock clock(state);
    clock.Pause();
    const std::vector<double>& delays = Delays();
    auto world = std::make_unique<World>();
    world->SetFrameDuration(kFrameDuration);
    std::vector<DelayedTarget*> targets;
    targets.reserve(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        auto& t = world->CreateObject(ObjectName(i)).AddComponent<DelayedTarget>();
        t.index = i;
        t.trace = trace;
        targets.push_back(&t);
    }
    clock.Resume();

    for (int i = 0; i < kCalls; ++i) targets[i % kTargets]->Invoke(&DelayedTarget::Fire, delays[i]);

    clock.Pause();
    for (int i = 0; i < kTargets; ++i) {
        if (Doomed(i)) {
            world->Destroy(targets[i]->gameObject());
            targets[i] = nullptr;
        }
    }
    world->Step();
    clock.Resume();

    world->Step(kFrames - 1);

    clock.Pause();
    std::uint64_t fired = 0;
    for (const DelayedTarget* t : targets) fired += t ? t->calls() : 0;
    world.reset();
    clock.Resume();
    return fired;
}

// ---- baseline ----

struct BaselineTarget {
    bool alive = true;
    int index = 0;
    std::vector<int>* trace = nullptr;
    std::uint64_t calls = 0;

    void Fire() {
        ++calls;
        if (trace) trace->push_back(index);
    }
};

struct BaselineEntry {
    double due;
    std::uint64_t sequence;
    std::function<void()> call;
};

struct FiresLater {
    bool operator()(const BaselineEntry& a, const BaselineEntry& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

// top() is const, so taking the entry out would mean copying its std::function; the
// container is a protected member precisely so that a derived queue can move it out instead,
// which keeps the baseline as strong as a plain queue can be.
class BaselineQueue : public std::priority_queue<BaselineEntry, std::vector<BaselineEntry>, FiresLater> {
public:
    BaselineEntry PopTop() {
        std::pop_heap(c.begin(), c.end(), comp);
        BaselineEntry e = std::move(c.back());
        c.pop_back();
        return e;
    }
};

std::uint64_t RunBaseline(benchmark::State* state, bool spread, std::vector<int>* trace) {
    Clock clock(state);
    clock.Pause();
    const std::vector<double>& delays = Delays();
    auto spacers = std::make_unique<World>();  // only occupies the heap between the targets when spread
    std::vector<std::unique_ptr<BaselineTarget>> targets;
    targets.reserve(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        if (spread) spacers->CreateObject(ObjectName(i));
        targets.push_back(std::make_unique<BaselineTarget>());
        targets.back()->index = i;
        targets.back()->trace = trace;
    }
    BaselineQueue queue;
    std::uint64_t nextSequence = 1;
    // Game time advances and compares exactly as the world's does (the scaled frame time
    // summed in double, due within the world's epsilon), so both sides agree on each frame's calls.
    double now = 0.0;
    auto runFrame = [&] {
        now += kFrameDuration;
        while (!queue.empty() && queue.top().due <= now + World::kTimeEpsilon) queue.PopTop().call();
    };
    clock.Resume();

    for (int i = 0; i < kCalls; ++i) {
        BaselineTarget* t = targets[static_cast<std::size_t>(i % kTargets)].get();
        const double due = now + std::max(0.0, delays[static_cast<std::size_t>(i)]);
        queue.push(BaselineEntry{due, nextSequence++, [t] {
                                     if (t->alive) t->Fire();
                                 }});
    }

    clock.Pause();
    for (int i = 0; i < kTargets; ++i) {
        if (Doomed(i)) targets[static_cast<std::size_t>(i)]->alive = false;
    }
    runFrame();
    clock.Resume();

    for (int f = 1; f < kFrames; ++f) runFrame();

    clock.Pause();
    std::uint64_t fired = 0;
    for (const auto& t : targets) fired += t->calls;
    targets.clear();
    spacers.reset();
    clock.Resume();
    return fired;
}

void SetPerCallCounters(benchmark::State& state) {
    const auto items = static_cast<std::int64_t>(state.iterations()) * kCalls;
    state.SetItemsProcessed(items);
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SchedulerEngine(benchmark::State& state) {
    for (auto _ : state) {
        if (RunEngine(&state, nullptr) != kLiveCalls) {
            state.SkipWithError("the engine fired a different number of calls");
            return;
        }
    }
    // Equal speed means nothing unless both sides made the same calls in the same order.
    std::vector<int> engineOrder;
    std::vector<int> baselineOrder;
    RunEngine(nullptr, &engineOrder);
    RunBaseline(nullptr, false, &baselineOrder);
    if (engineOrder != baselineOrder) {
        state.SkipWithError("the engine and the baseline fired calls in different orders");
        return;
    }
    SetPerCallCounters(state);
}

void RunBaselineBenchmark(benchmark::State& state, bool spread) {
    for (auto _ : state) {
        if (RunBaseline(&state, spread, nullptr) != kLiveCalls) {
            state.SkipWithError("the baseline fired a different number of calls");
            return;
        }
    }
    SetPerCallCounters(state);
}

void BM_SchedulerBaseline(benchmark::State& state) { RunBaselineBenchmark(state, false); }
void BM_SchedulerBaselineSpread(benchmark::State& state) { RunBaselineBenchmark(state, true); }

}  // namespace

BENCHMARK(BM_SchedulerEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedulerBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchedulerBaselineSpread)->Unit(benchmark::kMillisecond);

}  // namespace overmatch
