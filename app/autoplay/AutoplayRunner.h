#pragma once
// `overmatch autoplay` of whole sessions: each session a child process of this program
// (SessionWorker) on a fresh profile in its own temporary directory, up to `jobs` of them at
// once. The runner supervises each: it acknowledges every step the child reports, kills it with
// SIGKILL at points drawn from the session's seed, starts it again from the next step and
// checks that the restart found every acknowledged value. It shows progress, prints a line per
// session and a summary table, and writes the balance report.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace overmatch {

struct AutoplayRunOptions {
    int sessions = 1;
    int jobs = 0;  // 0: the number of cores
    std::uint64_t seed = 0;
    std::optional<int> steps{};  // only the first steps of each session
    bool json = false;
    std::optional<std::filesystem::path> report{};
    std::filesystem::path content{};
    std::optional<std::filesystem::path> contentFlag{};  // as given, for the reproduction line
    std::filesystem::path program{};                     // this program, run for each session
    bool terminal = false;                               // the output is a terminal: a progress bar
};

// Exit status 0 when every session passed, 1 when one broke a rule or could not go on.
int RunAutoplaySessions(const AutoplayRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace overmatch
