// Autoplay sessions per minute against the number of jobs: the built `overmatch` plays whole
// team-battle matches by bots (`autoplay --match PvP_Desert --type 2v2`, each with a seed of
// its own), J of them at a time as separate processes, from one job to one per core. Each run
// plays 4 × J sessions, so every job plays four, and is timed in wall time from the first start
// to the last end. The baseline of each figure is the one-job run of the same repetition:
// J jobs are linear when they play J times as many sessions a minute.
//
// `make bench` pins the benchmarks to one core; the sessions' processes are let onto every
// core while they run, since they are what is measured.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace overmatch {
namespace {

constexpr int kSessionsPerJob = 4;

// Lets the process and the children it starts run on every core, and puts back what it had.
class EveryCore {
public:
    EveryCore() {
        if (sched_getaffinity(0, sizeof before_, &before_) != 0) return;
        cpu_set_t all;
        CPU_ZERO(&all);
        for (unsigned c = 0; c < std::thread::hardware_concurrency() && c < CPU_SETSIZE; ++c)
            CPU_SET(c, &all);
        restore_ = sched_setaffinity(0, sizeof all, &all) == 0;
    }
    ~EveryCore() {
        if (restore_) sched_setaffinity(0, sizeof before_, &before_);
    }
    EveryCore(const EveryCore&) = delete;
    EveryCore& operator=(const EveryCore&) = delete;

private:
    cpu_set_t before_{};
    bool restore_ = false;
};

pid_t StartSession(int seed) {
    std::vector<std::string> args = {OVERMATCH_BINARY,
                                     "--content",
                                     OVERMATCH_SOURCE_DIR "/content",
                                     "--profile",
                                     "/nonexistent/overmatch-bench/profile.db",
                                     "--seed",
                                     std::to_string(seed),
                                     "autoplay",
                                     "--match",
                                     "PvP_Desert",
                                     "--type",
                                     "2v2"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Plays `sessions` sessions, `jobs` at a time; false when one could not start or failed.
bool PlaySessions(int sessions, int jobs, int firstSeed) {
    int started = 0;
    int running = 0;
    bool ok = true;
    while (started < sessions || running > 0) {
        while (ok && running < jobs && started < sessions) {
            if (StartSession(firstSeed + started) < 0) {
                ok = false;
                break;
            }
            ++started;
            ++running;
        }
        if (running == 0) break;
        int status = 0;
        if (wait(&status) < 0) return false;
        --running;
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

void BM_AutoplaySessions(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const int sessions = kSessionsPerJob * jobs;
    const EveryCore everyCore;
    int seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!PlaySessions(sessions, jobs, seed)) return state.SkipWithError("an autoplay session failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        seed += sessions;
    }
    state.counters["sessions_per_minute"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * sessions * 60, benchmark::Counter::kIsRate);
    state.counters["jobs"] = jobs;
}

void EveryJobCount(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int jobs = 1; jobs <= cores; ++jobs) b->Arg(jobs);
}

}  // namespace

BENCHMARK(BM_AutoplaySessions)
    ->Apply(EveryJobCount)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace overmatch
