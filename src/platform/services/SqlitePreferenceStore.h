#pragma once
// The device's preference store: one SQLite file holding the profile and nothing else.
// Every write is on disk when it returns, so a crash or a killed process loses no value that
// was reported as written. A file that is not a usable store is moved aside (kept, never
// deleted) and a new profile is started, so a damaged file never stops the game.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/PreferenceStore.h"

struct sqlite3;

namespace overmatch {

class Log;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    // Creates the file and its parent directories when missing. Problems are logged, never thrown.
    SqlitePreferenceStore(std::filesystem::path path, Log& log,
                          std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);

    PreferenceRead<PreferenceValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const PreferenceValue& value) override;
    bool DeleteAll() override;
    std::optional<std::vector<PreferenceEntry>> Entries() override;

    // False when the file could neither be used nor replaced: values then last for this run only.
    bool Persistent() const { return persistent_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    // Retries opening after the file was busy, so a store locked at start-up recovers later.
    bool EnsureReady();
    void Open();
    bool MoveAside(const std::string& reason);
    void StartInMemory(const std::string& reason);
    void LogFailure(std::string_view action);

    std::filesystem::path path_;
    Log& log_;
    std::chrono::milliseconds busyTimeout_;
    std::unique_ptr<sqlite3, Closer> db_;
    bool ready_ = false;
    bool persistent_ = true;
};

}  // namespace overmatch
