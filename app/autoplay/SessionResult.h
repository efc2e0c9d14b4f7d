#pragma once
// What one supervised session came to: the record of every acknowledged step (without the
// profile's values), how often its process was killed and restarted, and how it ended.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

struct SessionResult {
    int index = 0;
    std::uint64_t seed = 0;
    int plannedSteps = 0;
    std::vector<nlohmann::json> steps;
    int restarts = 0;
    // The step's record that broke a rule: "invariant", "message", with "step" and "what".
    std::optional<nlohmann::json> violation;
    std::optional<std::string> error;  // a step that could not go on, a process that failed
    double wallSeconds = 0;
    std::filesystem::path directory;  // kept for a look when the session did not pass

    bool passed() const { return !violation && !error; }
};

}  // namespace overmatch
