/*
 * Copies a preference store's entries into a map by key and from then on works on that copy alone.
 * A snapshot can be compared with another, with the first difference put into words, or written as
 * JSON and read back. The value's type, int, float or string, is part of the value throughout, so
 * the words and the JSON both name it.
 */
#include "autoplay/ProfileSnapshot.h"

#include "platform/engine/core/Log.h"
#include "platform/services/SqlitePreferenceStore.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// The type stands beside the value because an int 1 and a float 1 are different values here: they
// read "int 1" and "float 1", where the bare numbers would look the same.
std::string Words(const std::optional<PreferenceValue>& value) {
    if (!value) return "absent";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("string \"{}\"", v);
            } else {
                return fmt::format("{} {}", std::is_same_v<T, int> ? "int" : "float", v);
            }
        },
        *value);
}

}  // namespace

// An empty store gives an empty snapshot, which is not the nullopt of a store that cannot list its
// entries. Should a key come twice, emplace keeps the first.
std::optional<ProfileSnapshot> ProfileSnapshot::Of(PreferenceStore& store) {
    auto entries = store.Entries();
    if (!entries) return std::nullopt;
    std::map<std::string, PreferenceValue> values;
    for (auto& entry : *entries) values.emplace(std::move(entry.key), std::move(entry.value));
    return ProfileSnapshot(std::move(values));
}

// The store and its log live for this call only; the log is declared first so that it is destroyed
// after the store that was given it.
std::optional<ProfileSnapshot> ProfileSnapshot::Reopen(const std::string& path) {
    Log log;
    SqlitePreferenceStore store(path, log);
    return Of(store);
}

int ProfileSnapshot::Int(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : 0;
}

std::string ProfileSnapshot::FirstDifference(const ProfileSnapshot& expected, const ProfileSnapshot& found) {
    const auto valueOf = [](const ProfileSnapshot& s,
                            const std::string& key) -> std::optional<PreferenceValue> {
        const auto at = s.values_.find(key);
        if (at == s.values_.end()) return std::nullopt;
        return at->second;
    };
    // The keys of both sides are joined, so a key that only one side has is found too and reads
    // "absent" on the other. The map is sorted, so the first difference is the first by key: Cash
    // at 100 against 150 gives "Cash is int 100, expected int 150".
    std::map<std::string, bool> keys;
    for (const auto& [key, value] : expected.values_) keys[key] = true;
    for (const auto& [key, value] : found.values_) keys[key] = true;
    for (const auto& [key, unused] : keys) {
        const auto want = valueOf(expected, key);
        const auto have = valueOf(found, key);
        if (want != have) return fmt::format("{} is {}, expected {}", key, Words(have), Words(want));
    }
    return {};
}

nlohmann::json ProfileSnapshot::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, value] : values_) {
        // A lambda may not capture a structured binding in every compiler the project builds with.
        const std::string& key = name;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const char* type = std::is_same_v<T, int>     ? "int"
                                   : std::is_same_v<T, float> ? "float"
                                                              : "string";
                // Each value becomes a pair such as ["int", 150], since a JSON number alone would
                // not tell which type to restore.
                json[key] = {type, v};
            },
            value);
    }
    return json;
}

// A tag other than "int" or "float" is read as a string, and a pair that is too short or whose
// value does not fit its tag throws.
ProfileSnapshot ProfileSnapshot::FromJson(const nlohmann::json& json) {
    std::map<std::string, PreferenceValue> values;
    for (const auto& [key, pair] : json.items()) {
        const std::string type = pair.at(0).get<std::string>();
        if (type == "int") {
            values.emplace(key, pair.at(1).get<int>());
        } else if (type == "float") {
            values.emplace(key, pair.at(1).get<float>());
        } else {
            values.emplace(key, pair.at(1).get<std::string>());
        }
    }
    return ProfileSnapshot(std::move(values));
}

}  // namespace overmatch
