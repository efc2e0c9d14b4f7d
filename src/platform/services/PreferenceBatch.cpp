/*
 * Layers pending changes over a store, as an erase flag plus a list holding one entry per key.
 * Reads consult the list, then the flag, then the store, so they answer as if the changes were
 * already made. The store itself is changed only by Commit.
 */
#include "platform/services/PreferenceBatch.h"

#include <algorithm>
#include <map>

namespace overmatch {

PreferenceRead<PreferenceValue> PreferenceBatch::Read(std::string_view key) {
    auto written = std::find_if(changes_.writes.begin(), changes_.writes.end(),
                                [&](const PreferenceEntry& e) { return e.key == key; });
    if (written != changes_.writes.end()) return {ReadStatus::Found, written->value};
    // A pending erase hides whatever the store still holds.
    if (changes_.eraseAll) return {ReadStatus::Absent, {}};
    return store_.Read(key);
}

bool PreferenceBatch::Write(std::string_view key, const PreferenceValue& value) {
    auto written = std::find_if(changes_.writes.begin(), changes_.writes.end(),
                                [&](const PreferenceEntry& e) { return e.key == key; });
    if (written != changes_.writes.end()) {
        written->value = value;
    } else {
        changes_.writes.push_back({std::string(key), value});
    }
    return true;
}

bool PreferenceBatch::DeleteAll() {
    changes_.eraseAll = true;
    // Earlier writes must go too: Apply erases before it writes, so they would come back.
    changes_.writes.clear();
    return true;
}

bool PreferenceBatch::Apply(const PreferenceChanges& changes) {
    if (changes.eraseAll) DeleteAll();
    for (const auto& e : changes.writes) Write(e.key, e.value);
    return true;
}

std::optional<std::vector<PreferenceEntry>> PreferenceBatch::Entries() {
    std::map<std::string, PreferenceValue, std::less<>> merged;
    if (!changes_.eraseAll) {
        auto stored = store_.Entries();
        if (!stored) return std::nullopt;
        for (auto& e : *stored) merged.insert_or_assign(std::move(e.key), std::move(e.value));
    }
    // Pending writes go in last to override: stored a=1, b=2 with pending b=3 gives a=1, b=3.
    for (const auto& e : changes_.writes) merged.insert_or_assign(e.key, e.value);
    std::vector<PreferenceEntry> entries;
    entries.reserve(merged.size());
    for (auto& [key, value] : merged) entries.push_back({key, std::move(value)});
    return entries;
}

bool PreferenceBatch::Commit() {
    PreferenceChanges changes = std::move(changes_);
    // Moving a bool only copies it, so without this reset an erase would carry over into the next
    // batch.
    changes_ = {};
    return store_.Apply(changes);
}

}  // namespace overmatch
