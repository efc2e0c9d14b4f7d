// Runs the benchmarks and then prints, per engine/baseline pair, the time per item of each
// side and their ratio, one "ratio ..." line each at the very end; then each fight's frame
// against the real time it stands for, and the crowds' frames against each other and against
// growth in N log N.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {
namespace {

struct Pair {
    const char* label;
    const char* engine;
    const char* baseline;
    const char* spread;   // the baseline with its objects placed among game objects
    const char* counter;  // seconds per item, set by every benchmark of the pair
    const char* unit;
};

constexpr Pair kPairs[] = {
    {"dispatch", "BM_DispatchEngine", "BM_DispatchBaseline", "BM_DispatchBaselineSpread", "per_behaviour",
     "behaviour"},
    {"scheduler", "BM_SchedulerEngine", "BM_SchedulerBaseline", "BM_SchedulerBaselineSpread", "per_call",
     "call"},
    {"lookup", "BM_GetComponentEngine", "BM_GetComponentBaseline", "BM_GetComponentBaselineSpread",
     "per_lookup", "lookup"},
    {"raycast", "BM_RaycastEngine", "BM_RaycastBaseline", "", "per_ray", "ray"},
    {"profile burst of 100 writes", "BM_ProfileBurstStore", "BM_ProfileBurstFileRewrite", "", "per_burst",
     "burst"},
    {"profile set", "BM_ProfileSetStore", "BM_ProfileSetRawSqlite", "", "per_set", "set"},
    {"localized lookup", "BM_LocalizedLookupDatabase", "BM_LocalizedLookupScan", "", "per_meaning",
     "meaning"},
    {"template spawn", "BM_TemplateSpawnCopy", "BM_TemplateSpawnParse", "", "per_spawn", "spawn"},
};

// Fights measured in seconds per frame of game time: wall time, and the thread's CPU time.
constexpr const char* kFrameCounter = "per_frame";
constexpr const char* kCpuFrameCounter = "cpu_per_frame";
constexpr double kFrameDuration = 1.0 / 60;

// A fight's baseline is real time: a frame's budget of 1/60 s.
struct RealTimeFight {
    const char* label;
    const char* benchmark;
    double aim;  // times real time
};

constexpr RealTimeFight kRealTimeFights[] = {
    {"level fight (3 characters)", "BM_LevelFightThree", 5000},
    {"level fight (10 characters)", "BM_LevelFightFiveAside", 1000},
    {"match 5v5 (10 bots on PvP_Desert)", "BM_MatchFiveAside", 1000},
};

// Autoplay sessions a minute, by the number of jobs; each count's baseline is one job.
constexpr const char* kSessionsBenchmark = "BM_AutoplaySessions";
constexpr const char* kSessionsCounter = "sessions_per_minute";
constexpr const char* kSessionCpuCounter = "cpu_seconds_per_session";
constexpr int kMostJobs = 1024;

// A crowd's baseline is the crowd of the size before it.
struct Crowd {
    int fighters;
    const char* benchmark;
};

constexpr Crowd kCrowds[] = {{10, "BM_Crowd/10"}, {100, "BM_Crowd/100"}, {1000, "BM_Crowd/1000"}};

// A benchmark's name as the tables give it: the function, then its argument if it has one.
std::string TableName(const benchmark::BenchmarkReporter::Run& run) {
    if (run.run_name.args.empty()) return run.run_name.function_name;
    return run.run_name.function_name + "/" + run.run_name.args;
}

// Shows the usual console output and keeps each benchmark's seconds per item: the median
// aggregate when repetitions ran, else the median of the plain runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            for (const Pair& pair : kPairs) Keep(run, pair.counter);
            Keep(run, kFrameCounter);
            Keep(run, kCpuFrameCounter, false);
            Keep(run, kSessionsCounter, false);
            Keep(run, kSessionCpuCounter, false);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> SecondsPerItem(const std::string& name, const char* counter = nullptr) const {
        const std::string key = counter ? name + "@" + counter : name;
        if (auto m = medians_.find(key); m != medians_.end()) return m->second;
        auto s = samples_.find(key);
        if (s == samples_.end() || s->second.empty()) return std::nullopt;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

private:
    // A pair's counter is kept under the benchmark's name, any other under name@counter.
    void Keep(const Run& run, const char* counterName, bool underName = true) {
        auto counter = run.counters.find(counterName);
        if (counter == run.counters.end()) return;
        const std::string name = underName ? TableName(run) : TableName(run) + "@" + counterName;
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median") medians_[name] = counter->second.value;
        } else {
            samples_[name].push_back(counter->second.value);
        }
    }

    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
};

bool HasFlag(const std::vector<char*>& args, std::string_view flag) {
    return std::any_of(args.begin(), args.end(),
                       [&](const char* a) { return std::string_view(a).starts_with(flag); });
}

// Two decimals, or three significant digits below 1, so that a small ratio does not read as
// 0.01 whatever it is.
std::string RatioText(double ratio) {
    char text[32];
    if (ratio < 1) {
        std::snprintf(text, sizeof text, "%.3g", ratio);
    } else {
        std::snprintf(text, sizeof text, "%.2f", ratio);
    }
    return text;
}

void PrintRatios(const RatioReporter& reporter) {
    // The console reporter leaves a colour reset at the start of the next line; a blank line
    // takes it, so every line below reads cleanly.
    std::printf("\n");
    std::vector<std::string> ratios;
    for (const Pair& pair : kPairs) {
        const auto engine = reporter.SecondsPerItem(pair.engine);
        const auto baseline = reporter.SecondsPerItem(pair.baseline);
        const auto spread = reporter.SecondsPerItem(pair.spread);
        if (engine) std::printf("%s engine: %.3f ns/%s\n", pair.label, *engine * 1e9, pair.unit);
        if (baseline) std::printf("%s baseline: %.3f ns/%s\n", pair.label, *baseline * 1e9, pair.unit);
        if (spread) {
            std::printf("%s baseline spread among game objects: %.3f ns/%s", pair.label, *spread * 1e9,
                        pair.unit);
            if (engine && *spread > 0) {
                std::printf(" (engine/spread %s)", RatioText(*engine / *spread).c_str());
            }
            std::printf("\n");
        }
        if (!engine && !baseline) continue;  // filtered out
        char line[128];
        if (engine && baseline && *baseline > 0) {
            std::snprintf(line, sizeof line, "ratio %s engine/baseline: %s", pair.label,
                          RatioText(*engine / *baseline).c_str());
        } else {
            std::snprintf(line, sizeof line, "ratio %s engine/baseline: n/a (one side did not run)",
                          pair.label);
        }
        ratios.emplace_back(line);
    }
    for (const std::string& r : ratios) std::printf("%s\n", r.c_str());
}

void PrintFights(const RatioReporter& reporter) {
    std::vector<std::string> ratios;
    char line[160];
    for (const RealTimeFight& fight : kRealTimeFights) {
        const auto perFrame = reporter.SecondsPerItem(fight.benchmark);
        const auto cpu = reporter.SecondsPerItem(fight.benchmark, kCpuFrameCounter);
        if (!perFrame || *perFrame <= 0 || !cpu || *cpu <= 0) continue;
        std::printf("%s: %.1f us/frame wall, %.1f us/frame CPU\n", fight.label, *perFrame * 1e6, *cpu * 1e6);
        std::snprintf(line, sizeof line,
                      "ratio %s game time/wall time: %.0fx (aim %.0fx; game time/CPU time %.0fx)",
                      fight.label, kFrameDuration / *perFrame, fight.aim, kFrameDuration / *cpu);
        ratios.emplace_back(line);
    }
    double previous = 0;
    int previousFighters = 0;  // 0: the crowd before did not run
    for (const Crowd& crowd : kCrowds) {
        const auto perFrame = reporter.SecondsPerItem(crowd.benchmark);
        const auto cpu = reporter.SecondsPerItem(crowd.benchmark, kCpuFrameCounter);
        if (!perFrame || *perFrame <= 0 || !cpu) {
            previousFighters = 0;
            continue;
        }
        std::printf("crowd of %d: %.3f ms/frame wall, %.3f ms/frame CPU\n", crowd.fighters, *perFrame * 1e3,
                    *cpu * 1e3);
        if (previousFighters > 0) {
            const double n = crowd.fighters;
            const double m = previousFighters;
            std::snprintf(line, sizeof line, "ratio crowd %d/%d frame: %.1f (N log N: %.1f, N^2: %.0f)",
                          crowd.fighters, previousFighters, *perFrame / previous,
                          n * std::log(n) / (m * std::log(m)), n * n / (m * m));
            ratios.emplace_back(line);
        }
        std::snprintf(line, sizeof line, "ratio crowd of %d frame/16.7 ms: %.3g (aim for 1000: 1 or less)",
                      crowd.fighters, *perFrame / kFrameDuration);
        ratios.emplace_back(line);
        previous = *perFrame;
        previousFighters = crowd.fighters;
    }
    for (const std::string& r : ratios) std::printf("%s\n", r.c_str());
}

void PrintSessions(const RatioReporter& reporter) {
    const std::string oneJob = std::string(kSessionsBenchmark) + "/1";
    const auto one = reporter.SecondsPerItem(oneJob, kSessionsCounter);
    const auto oneCpu = reporter.SecondsPerItem(oneJob, kSessionCpuCounter);
    std::vector<std::string> ratios;
    char line[200];
    // Not every count of jobs is played.
    for (int jobs = 1; jobs <= kMostJobs; ++jobs) {
        const std::string name = std::string(kSessionsBenchmark) + "/" + std::to_string(jobs);
        const auto perMinute = reporter.SecondsPerItem(name, kSessionsCounter);
        if (!perMinute) continue;
        const auto cpu = reporter.SecondsPerItem(name, kSessionCpuCounter);
        std::printf("autoplay sessions with %d job%s: %.0f a minute, %.2f s of CPU time a session\n", jobs,
                    jobs == 1 ? "" : "s", *perMinute, cpu.value_or(0));
        if (jobs > 1 && one && *one > 0) {
            std::snprintf(line, sizeof line,
                          "ratio autoplay sessions a minute %d jobs/1 job: %.2f (linear: %d; CPU time a "
                          "session %.2f of one job's)",
                          jobs, *perMinute / *one, jobs, cpu && oneCpu && *oneCpu > 0 ? *cpu / *oneCpu : 0);
            ratios.emplace_back(line);
        }
    }
    for (const std::string& r : ratios) std::printf("%s\n", r.c_str());
}

}  // namespace
}  // namespace overmatch

int main(int argc, char** argv) {
    // Repetitions, randomly interleaved, so a burst of load from elsewhere on the machine
    // lands on both sides of a pair instead of skewing one; the command line can override.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    if (!overmatch::HasFlag(args, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
        if (!overmatch::HasFlag(args, "--benchmark_report_aggregates_only"))
            args.push_back(aggregatesOnly.data());
    }
    if (!overmatch::HasFlag(args, "--benchmark_enable_random_interleaving"))
        args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    overmatch::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    overmatch::PrintRatios(reporter);
    overmatch::PrintFights(reporter);
    overmatch::PrintSessions(reporter);
    return 0;
}
