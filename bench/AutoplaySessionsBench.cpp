// Autoplay sessions per minute against the number of jobs: the built `overmatch` plays whole-game
// sessions (`autoplay --sessions N --jobs J`: each session from a fresh profile through both
// stories, survival, the shops and every team battle, in processes of their own), with J from 1
// to the number of cores. Every count of jobs plays the same sessions, two for each core with the
// seed 1, so that each does the same work (sessions differ in length by seed), and every job of
// the run with one per core plays two; each run is timed in wall time from its start to its end.
// The baseline of each figure is the one-job run: J jobs are linear when they play J times as
// many sessions a minute. Beside it,
// the CPU time a session took (of all the run's processes): when it grows with the jobs, the
// cores slow each other down (shared caches, memory, a host's other guests), which no number
// of processes can win back.
//
// `make bench` pins the benchmarks to one core; the sessions' processes are let onto every
// core while they run, since they are what is measured.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace overmatch {
namespace {

constexpr int kSessionsPerCore = 2;

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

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

// One run of `overmatch autoplay --sessions N --jobs J`; false when it did not start or failed.
bool PlaySessions(int sessions, int jobs, int seed) {
    std::vector<std::string> args = {
        OVERMATCH_BINARY, "--content",  OVERMATCH_SOURCE_DIR "/content", "--seed", std::to_string(seed),
        "autoplay",       "--sessions", std::to_string(sessions),        "--jobs", std::to_string(jobs)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// CPU seconds, user and system, of the children waited for so far and of theirs.
double ChildrenCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) != 0) return 0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_AutoplaySessions(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const int sessions = kSessionsPerCore * Cores();
    const EveryCore everyCore;
    constexpr int kSeed = 1;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!PlaySessions(sessions, jobs, kSeed)) return state.SkipWithError("an autoplay run failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += ChildrenCpuSeconds() - cpuBefore;
    }
    state.counters["sessions_per_minute"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * sessions * 60, benchmark::Counter::kIsRate);
    state.counters["cpu_seconds_per_session"] = cpu / (static_cast<double>(state.iterations()) * sessions);
    state.counters["jobs"] = jobs;
}

// One job, then doubling, and one per core: a whole session takes seconds, so not every count
// between is played.
void JobCounts(benchmark::internal::Benchmark* b) {
    const int cores = Cores();
    for (int jobs = 1; jobs < cores; jobs *= 2) b->Arg(jobs);
    b->Arg(cores);
}

}  // namespace

// Once per `make bench`: the one-job run alone takes a minute and a half.
BENCHMARK(BM_AutoplaySessions)
    ->Apply(JobCounts)
    ->Repetitions(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace overmatch
