// Runs the benchmarks and then prints, per engine/baseline pair, the time per item of each
// side and their ratio, one "ratio ..." line each at the very end.

#include <benchmark/benchmark.h>

#include <algorithm>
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
};

// Shows the usual console output and keeps each benchmark's seconds per item: the median
// aggregate when repetitions ran, else the median of the plain runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            for (const Pair& pair : kPairs) {
                auto counter = run.counters.find(pair.counter);
                if (counter == run.counters.end()) continue;
                const std::string& name = run.run_name.function_name;
                if (run.run_type == Run::RT_Aggregate) {
                    if (run.aggregate_name == "median") medians_[name] = counter->second.value;
                } else {
                    samples_[name].push_back(counter->second.value);
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> SecondsPerItem(const std::string& name) const {
        if (auto m = medians_.find(name); m != medians_.end()) return m->second;
        auto s = samples_.find(name);
        if (s == samples_.end() || s->second.empty()) return std::nullopt;
        std::vector<double> v = s->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> samples_;
};

bool HasFlag(const std::vector<char*>& args, std::string_view flag) {
    return std::any_of(args.begin(), args.end(),
                       [&](const char* a) { return std::string_view(a).starts_with(flag); });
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
            if (engine && *spread > 0) std::printf(" (engine/spread %.2f)", *engine / *spread);
            std::printf("\n");
        }
        if (!engine && !baseline) continue;  // filtered out
        char line[128];
        if (engine && baseline && *baseline > 0) {
            std::snprintf(line, sizeof line, "ratio %s engine/baseline: %.2f", pair.label,
                          *engine / *baseline);
        } else {
            std::snprintf(line, sizeof line, "ratio %s engine/baseline: n/a (one side did not run)",
                          pair.label);
        }
        ratios.emplace_back(line);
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
    return 0;
}
