/*
 * Builds per-item keys and keeps a failed store read distinct from a stored 0, both for callers
 * and when adjusting a running total.
 */
#include "profile/PlayerPrefsManager.h"

#include <algorithm>
#include <limits>

namespace overmatch {

std::string PlayerPrefsManager::ItemKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

std::optional<int> PlayerPrefsManager::TryGetFirstRun() const {
    auto read = store_.ReadInt(FirstRunPref);
    if (read.Failed()) return std::nullopt;
    return read.value;
}

std::optional<int> PlayerPrefsManager::TryGetMode() const {
    auto read = store_.ReadInt(ModePref);
    if (read.Failed()) return std::nullopt;
    return read.value;
}

std::optional<int> PlayerPrefsManager::TryGetCash() const {
    auto read = store_.ReadInt(CashPref);
    if (read.Failed()) return std::nullopt;
    return read.value;
}

// With 2147483000 stored, adding 1000 makes 2147484000 in 64 bits, which is stored as 2147483647.
// A negative amount subtracts and zero is no floor: 100 with -250 added is stored as -150.
void PlayerPrefsManager::Add(std::string_view key, std::int64_t amount) {
    auto current = store_.ReadInt(key);
    if (current.Failed()) return;
    std::int64_t sum = std::clamp(static_cast<std::int64_t>(current.value) + amount,
                                  static_cast<std::int64_t>(std::numeric_limits<int>::min()),
                                  static_cast<std::int64_t>(std::numeric_limits<int>::max()));
    store_.Write(key, static_cast<int>(sum));
}

}  // namespace overmatch
