#pragma once
// Every value of a profile at one moment, by key, as the store kept it. A session compares
// snapshots to tell what a step changed, and one taken from a freshly opened file with the one
// it acknowledged, to tell whether a reopen or a restart lost something.

#include "platform/services/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace overmatch {

class ProfileSnapshot {
public:
    ProfileSnapshot() = default;
    explicit ProfileSnapshot(std::map<std::string, PreferenceValue> values) : values_(std::move(values)) {}

    // The store's entries; nullopt when it cannot list them.
    static std::optional<ProfileSnapshot> Of(PreferenceStore& store);
    // Opens the file afresh, as the next start of the game would.
    static std::optional<ProfileSnapshot> Reopen(const std::string& path);

    // An int value, 0 when absent or of another type (as the game reads a missing key).
    int Int(const std::string& key) const;
    const std::map<std::string, PreferenceValue>& values() const { return values_; }

    // The first key whose value differs between the two, with both values in words; empty
    // when they are the same.
    static std::string FirstDifference(const ProfileSnapshot& expected, const ProfileSnapshot& found);

    nlohmann::json ToJson() const;
    static ProfileSnapshot FromJson(const nlohmann::json& json);

    bool operator==(const ProfileSnapshot&) const = default;

private:
    std::map<std::string, PreferenceValue> values_;
};

}  // namespace overmatch
