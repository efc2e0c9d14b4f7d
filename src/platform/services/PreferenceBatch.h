#pragma once
// Collects changes to a store so that they reach it together: reads see the store as the
// changes will leave it, and Commit hands them to the store's Apply, which keeps all of them
// or none. Start-up writes a whole new profile this way, so a start cut short leaves either
// no first run or a complete one.

#include "platform/services/PreferenceStore.h"

namespace overmatch {

class PreferenceBatch final : public PreferenceStore {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store_(store) {}

    PreferenceRead<PreferenceValue> Read(std::string_view key) override;
    // Only collected: true.
    bool Write(std::string_view key, const PreferenceValue& value) override;
    bool DeleteAll() override;
    bool Apply(const PreferenceChanges& changes) override;
    std::optional<std::vector<PreferenceEntry>> Entries() override;

    // Hands the collected changes to the store at once and starts a new batch.
    bool Commit();

private:
    PreferenceStore& store_;
    PreferenceChanges changes_;
};

}  // namespace overmatch
