/*
 * Keeps the values in an ordered map, so Entries comes out in key order without sorting. The
 * failure switch affects the two reading methods only; writes and erasures go on changing the map.
 */
#include "platform/services/MemoryPreferenceStore.h"

namespace overmatch {

PreferenceRead<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) {
    if (failReads_) return {ReadStatus::Failed, {}};
    auto it = values_.find(key);
    if (it == values_.end()) return {ReadStatus::Absent, {}};
    return {ReadStatus::Found, it->second};
}

bool MemoryPreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    values_.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPreferenceStore::DeleteAll() {
    values_.clear();
    return true;
}

bool MemoryPreferenceStore::Apply(const PreferenceChanges& changes) {
    // Erasing first lets this batch's own writes survive; if a key is written twice, the later
    // value wins.
    if (changes.eraseAll) values_.clear();
    for (const auto& e : changes.writes) values_.insert_or_assign(e.key, e.value);
    return true;
}

std::optional<std::vector<PreferenceEntry>> MemoryPreferenceStore::Entries() {
    if (failReads_) return std::nullopt;
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace overmatch
