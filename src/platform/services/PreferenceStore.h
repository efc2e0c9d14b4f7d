#pragma once
// The preference store: the few int, float and string values the game keeps between runs,
// by key. The player profile is its only user. Implementations: SqlitePreferenceStore on the
// device, MemoryPreferenceStore in tests; a PreferenceBatch gathers changes to make at once.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace overmatch {

// The alternative held is the type the value was stored with.
using PreferenceValue = std::variant<int, float, std::string>;

// "int", "float" or "string".
std::string_view TypeName(const PreferenceValue& value);

// Failed means the store could not answer (locked, I/O error); the key may well exist.
enum class ReadStatus { Found, Absent, Failed };

template <typename T>
struct PreferenceRead {
    ReadStatus status = ReadStatus::Absent;
    T value{};  // the zero value unless Found

    bool Failed() const { return status == ReadStatus::Failed; }
};

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

// Changes made as one: when `eraseAll`, every key is erased first; then each write, in order.
struct PreferenceChanges {
    bool eraseAll = false;
    std::vector<PreferenceEntry> writes;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual PreferenceRead<PreferenceValue> Read(std::string_view key) = 0;
    // True once the value is kept, surviving a crash or power loss where the store can promise it.
    virtual bool Write(std::string_view key, const PreferenceValue& value) = 0;
    // Erases every key at once: afterwards either all of them are gone or none.
    virtual bool DeleteAll() = 0;
    // Makes every change or none of them, so a crash part-way leaves the store as it was.
    virtual bool Apply(const PreferenceChanges& changes) = 0;
    // In key order; nullopt when the store could not be read.
    virtual std::optional<std::vector<PreferenceEntry>> Entries() = 0;
    // Makes every change reported so far as durable as Write promises, for a store that gathers
    // them (SqlitePreferenceStore while it defers its commits); false when some did not last.
    virtual bool Flush() { return true; }
    // True while some change reported so far is held only in memory, since the place the store
    // keeps its values refused it (a full disk, an I/O error): what reads give back is then
    // more than what a restart would find.
    virtual bool HoldsUnkeptChanges() const { return false; }

    // A key stored with another type reads as absent, so a reader never reinterprets a value.
    PreferenceRead<int> ReadInt(std::string_view key) { return ReadAs<int>(key); }
    PreferenceRead<float> ReadFloat(std::string_view key) { return ReadAs<float>(key); }
    PreferenceRead<std::string> ReadString(std::string_view key) { return ReadAs<std::string>(key); }

private:
    template <typename T>
    PreferenceRead<T> ReadAs(std::string_view key) {
        auto read = Read(key);
        if (read.status != ReadStatus::Found) return {read.status, T{}};
        if (auto* value = std::get_if<T>(&read.value)) return {ReadStatus::Found, std::move(*value)};
        return {ReadStatus::Absent, T{}};
    }
};

}  // namespace overmatch
