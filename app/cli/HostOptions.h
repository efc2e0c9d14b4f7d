#pragma once
// The flags that mean the same in every subcommand of the host program.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace overmatch {

// Exit statuses of the host program.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the work failed: a script error, content errors, a refused value
constexpr int kExitUsage = 2;    // the command line or the environment is wrong

struct HostOptions {
    std::optional<std::filesystem::path> profile;  // --profile; the default place when unset
    std::optional<std::filesystem::path> content;  // --content; searched for when unset
    std::uint64_t seed = 0;                        // --seed
    bool json = false;                             // --json: one JSON line per query
    bool verbose = false;                          // --verbose: log lines on standard error too
};

}  // namespace overmatch
