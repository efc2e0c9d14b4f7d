// Fights measured in frames of 1/60 s: a level fight of three characters, a fight of ten in
// the same level scene, a 5v5 team battle on a shipped match scene between two bot teams (a
// bot in the player's place), and crowds of 10, 100 and 1,000 of the kit's AI fighters. Each figure
// is wall time per frame ("per_frame"); main.cpp prints it against the frame's budget of real
// time, and the crowds against each other.
//
// The clock is the wall clock, read around the frames alone: a frame's cost includes what it
// waits for (the profile's commits), as a player's frame does. The thread's CPU time per frame
// ("cpu_per_frame") is kept beside it, since on a loaded machine the wall clock also counts
// the time the process waited for a core. Building the scene, the walk to
// the first cover and the frames until the first hit are outside it. Every measurement must
// be of fighting: the set-up plays until a shot has hit (the referee keeps the fight going from
// there), and a run of 10 s of game time or more whose frames fired no shot or cost nobody
// health is reported as an error instead of a figure. (The shortest runs, a frame or a few
// while the benchmark library sizes its runs or where a frame takes seconds, cannot be
// asked for a hit: a rifleman fires once a second.)

#include "CrowdFight.h"
#include "LevelFight.h"
#include "MatchFight.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

namespace overmatch {
namespace {

constexpr std::uint64_t kSeed = 20261225;
constexpr int kUntilHitLimit = 10 * 60;        // frames
constexpr std::int64_t kCheckedRun = 10 * 60;  // frames

// False, with the benchmark's error set, when the fight is not on.
template <typename Fight>
bool StartFighting(benchmark::State& state, Fight& fight) {
    if (!fight.problem().empty()) {
        state.SkipWithError(fight.problem().c_str());
        return false;
    }
    for (int frame = 0; frame < kUntilHitLimit && fight.referee().tally().healthLost == 0; ++frame)
        fight.Play(1);
    if (fight.referee().tally().shots == 0 || fight.referee().tally().healthLost == 0) {
        state.SkipWithError("no shot hit anybody within 10 s of the fight's start");
        return false;
    }
    return true;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename Fight>
void MeasureFrames(benchmark::State& state, Fight& fight) {
    if (!StartFighting(state, fight)) return;
    const FightReferee::Tally before = fight.referee().tally();
    std::int64_t frames = 0;
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        fight.Play(1);
        ++frames;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const FightReferee::Tally& after = fight.referee().tally();
    if (frames >= kCheckedRun && after.shots == before.shots) {
        state.SkipWithError("no shot was fired in the measured frames");
        return;
    }
    if (frames >= kCheckedRun && after.healthLost == before.healthLost && after.deaths == before.deaths) {
        state.SkipWithError("nobody was hit in the measured frames");
        return;
    }
    state.counters["per_frame"] = wall.count() / static_cast<double>(frames);
    state.counters["cpu_per_frame"] = cpu / static_cast<double>(frames);
    state.counters["shots"] = static_cast<double>(after.shots - before.shots);
}

void BM_LevelFightThree(benchmark::State& state) {
    LevelFight fight(LevelFight::Size::Three, kSeed);
    MeasureFrames(state, fight);
}

void BM_LevelFightFiveAside(benchmark::State& state) {
    LevelFight fight(LevelFight::Size::FiveAside, kSeed);
    MeasureFrames(state, fight);
}

void BM_MatchFiveAside(benchmark::State& state) {
    MatchFight fight(kSeed);
    MeasureFrames(state, fight);
}

void BM_Crowd(benchmark::State& state) {
    CrowdFight fight(static_cast<int>(state.range(0)), kSeed);
    MeasureFrames(state, fight);
}

BENCHMARK(BM_LevelFightThree)->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFightFiveAside)->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFiveAside)->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crowd)->Arg(10)->Arg(100)->UseRealTime()->MinTime(0.5)->Unit(benchmark::kMillisecond);
// A frame of a thousand took seconds when this was written: one frame per repetition then,
// more as it gets faster.
BENCHMARK(BM_Crowd)->Arg(1000)->UseRealTime()->MinTime(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace overmatch
