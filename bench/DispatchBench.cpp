// Per-frame dispatch: 10,000 behaviours ticked by World::Step against a plain vector of
// owned objects with a virtual call each, both doing the same one-increment work.
//
// A third run, the spread baseline, is the plain baseline with behaviour-sized objects
// allocated between game objects, where the engine's components sit. It tells how much of the
// gap between the first two is where the objects live in memory rather than how they are
// called.

#include "BaselineTickable.h"
#include "platform/engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr int kBehaviours = 10'000;

class CountingBehaviour : public Component {
public:
    void Update() override { ++count_; }
    std::uint64_t count() const { return count_; }

private:
    std::uint64_t count_ = 0;
};

std::string ObjectName(int i) {
    // Built by append: "B" + std::to_string(i) trips a false -Wrestrict in g++ 12 at -O3.
    return std::string("B").append(std::to_string(i));
}

// Reports the time per behaviour, so the sides read in the same unit.
void SetPerBehaviourCounters(benchmark::State& state) {
    const auto items = static_cast<std::int64_t>(state.iterations()) * kBehaviours;
    state.SetItemsProcessed(items);
    state.counters["per_behaviour"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DispatchEngine(benchmark::State& state) {
    World world;
    std::vector<CountingBehaviour*> behaviours;
    behaviours.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        behaviours.push_back(&world.CreateObject(ObjectName(i)).AddComponent<CountingBehaviour>());
    }
    // The first frame runs the pending starts, which put the behaviours on the tick list; that
    // is one-off set-up, not dispatch.
    world.Step();
    const std::uint64_t before = behaviours.front()->count();

    for (auto _ : state) world.Step();

    // A dispatch that skipped behaviours would look fast; refuse to report it.
    for (const CountingBehaviour* b : behaviours) {
        if (b->count() != before + state.iterations()) {
            state.SkipWithError("a behaviour missed a tick");
            return;
        }
    }
    SetPerBehaviourCounters(state);
}

void RunBaseline(benchmark::State& state, bool spread) {
    World spacers;  // only occupies the heap between the items when spread
    std::vector<std::unique_ptr<BaselineTickable>> items;
    items.reserve(kBehaviours);
    for (int i = 0; i < kBehaviours; ++i) {
        if (spread) spacers.CreateObject(ObjectName(i));
        items.push_back(MakeBaselineCounter(spread));
    }

    for (auto _ : state) {
        for (const auto& item : items) item->Tick();
    }

    for (const auto& item : items) {
        if (item->count() != static_cast<std::uint64_t>(state.iterations())) {
            state.SkipWithError("an item missed a tick");
            return;
        }
    }
    SetPerBehaviourCounters(state);
}

void BM_DispatchBaseline(benchmark::State& state) { RunBaseline(state, false); }
void BM_DispatchBaselineSpread(benchmark::State& state) { RunBaseline(state, true); }

}  // namespace

BENCHMARK(BM_DispatchEngine);
BENCHMARK(BM_DispatchBaseline);
BENCHMARK(BM_DispatchBaselineSpread);

}  // namespace overmatch
