#pragma once
// A preference store held in memory, for tests: nothing survives the object. It can be told
// to fail its reads, as a locked or unreadable store file would, so callers' handling of a
// failed read can be checked.

#include <functional>
#include <map>
#include <string>

#include "platform/services/PreferenceStore.h"

namespace overmatch {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    PreferenceRead<PreferenceValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const PreferenceValue& value) override;
    bool DeleteAll() override;
    bool Apply(const PreferenceChanges& changes) override;
    std::optional<std::vector<PreferenceEntry>> Entries() override;

    // While set, Read and Entries fail; writes still succeed so a test can see what was written.
    void SetFailReads(bool fail) { failReads_ = fail; }

private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
    bool failReads_ = false;
};

}  // namespace overmatch
