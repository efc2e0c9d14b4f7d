#pragma once
// The device's preference store: one SQLite file holding the profile and nothing else.
//
// The whole profile is read once, when the store opens; reads are answered from what was read
// then or written since, so a file that becomes busy or unreadable later never reads as an
// empty profile. Every write is one durable commit: on disk when it returns, so a crash or a
// killed process loses no value that was reported as written. A store that defers its commits
// (the game's, whose frames write in bursts) gathers the writes instead and makes all of them
// one durable commit at the next Flush, which the game calls at the end of every frame: a
// commit costs a sync of the file, whether it holds one value or a hundred.
//
// Only a file that SQLite found not to be a database, damaged, or failing its integrity check
// is moved aside (kept, never deleted) and a new profile started. A file that cannot be opened
// now, or that is another program's database, is left where it is and the store says why. A
// lock file beside the profile (PATH.lock) is held while the store lives, so that a second
// program using this store on the same profile is refused instead of both writing it; a lock
// file that cannot be opened refuses the profile as well, unless nothing can be written there.
// A read-only file is read without leaving journal files beside it, which would otherwise keep
// writes out once the file may be written again.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/services/FileLock.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/ProfileFiles.h"

struct sqlite3;

namespace overmatch {

class Log;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    enum class Access {
        ReadWrite,    // the profile is loaded and writes reach the file
        ReadOnly,     // loaded (empty when there was none and none can be made); writes reach only the
                      // store's memory, for this run
        Unavailable,  // cannot be opened or read now (busy, no permission, too few files, ...); reads fail,
                      // and the next use tries again
        InUse,        // another store holds the profile's lock file; the same as Unavailable
        Foreign,      // a database of another program: never read, written or moved
    };

    // Creates the file and its parent directories when missing. Problems are logged, never thrown.
    SqlitePreferenceStore(std::filesystem::path path, Log& log,
                          std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // Flushes what it still holds: a program that ends without a last Flush loses nothing.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    PreferenceRead<PreferenceValue> Read(std::string_view key) override;
    // False when the value did not reach the file (while deferring: when it cannot reach it);
    // a loaded store still answers reads with it for the rest of the run.
    bool Write(std::string_view key, const PreferenceValue& value) override;
    bool DeleteAll() override;
    bool Apply(const PreferenceChanges& changes) override;
    std::optional<std::vector<PreferenceEntry>> Entries() override;
    // Commits what was written since the last flush in one transaction; false, and writeFailed(),
    // when it did not reach the file, in which case the writes wait for the next flush.
    bool Flush() override;
    bool HoldsUnkeptChanges() const override { return writeFailed(); }

    // While deferring, a write to a ReadWrite store is kept in memory at once and returns true,
    // and the file has it after the next Flush; ending the deferral flushes.
    void DeferCommits(bool defer);
    // The transactions committed to the file since the store opened.
    std::uint64_t commits() const { return commits_; }

    Access access() const { return access_; }
    // Why the access is not ReadWrite (empty when it is), for the person running the program.
    const std::string& problem() const { return problem_; }
    // True once a write or an erase since the store opened did not reach the file, and while the
    // writes of a failed flush are still waiting for one that succeeds.
    bool writeFailed() const { return writeFailed_ || flushBehind_; }
    // Why the first such write did not reach the file (empty while none failed).
    const std::string& writeProblem() const { return writeProblem_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };

    const std::filesystem::path& path() const { return files_.path(); }
    // Retries opening a store that was unavailable, so one busy at start-up recovers later.
    bool EnsureLoaded();
    void Open();
    // False, with the access and the problem set, when another store holds the profile or its
    // lock file cannot be used.
    bool HoldLock();
    void KeepInMemory(const std::string& reason);
    void SetUnavailable(Access access, const std::string& reason);
    // Runs the changes in one transaction on the file; on any error nothing is changed and the
    // error is returned (empty when the changes were kept).
    std::string Commit(const PreferenceChanges& changes);
    void NoteWriteFailure(const std::string& reason);
    void LogFailure(std::string_view action);

    ProfileFiles files_;
    Log& log_;
    std::chrono::milliseconds busyTimeout_;
    FileLock lock_;
    std::unique_ptr<sqlite3, Closer> db_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
    // What the next flush commits: the key order of a map, each key once with its last value.
    bool deferring_ = false;
    bool pendingEraseAll_ = false;
    std::map<std::string, PreferenceValue, std::less<>> pendingWrites_;
    std::uint64_t commits_ = 0;
    Access access_ = Access::Unavailable;
    std::string problem_;
    bool writeFailed_ = false;
    bool flushBehind_ = false;
    std::string writeProblem_;
};

}  // namespace overmatch
