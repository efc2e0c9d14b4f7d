/*
 * Loads a profile into a map at opening, answers reads from that map, and sends changes to the
 * file in transactions. Open decides the access mode, on which the other methods depend: they
 * first call EnsureLoaded, which opens again only after a failure that may pass. Apply is the one
 * path for changes; it commits them at once or gathers them for Flush, and then updates the map in
 * either case. Commit needs an open connection, so it is reached only for changes accepted in
 * ReadWrite mode, the one mode that keeps the connection.
 */
#include "platform/services/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include "platform/engine/core/Log.h"
#include "platform/services/SqliteProfileProbe.h"
#include "platform/services/SqliteStatement.h"

namespace overmatch {

namespace {

using Health = SqliteProfileProbe::Health;

// Words the change for log messages: one write names its key, while three writes give "store 3
// values at once".
std::string ActionOf(const PreferenceChanges& changes) {
    if (changes.writes.size() == 1 && !changes.eraseAll)
        return fmt::format("write '{}'", changes.writes.front().key);
    if (changes.writes.empty()) return "erase every key";
    return fmt::format("store {} values at once", changes.writes.size());
}

}  // namespace

// With close_v2, a connection that still has unfinished statements is closed once the last of them
// is finalized.
void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Log& log,
                                             std::chrono::milliseconds busyTimeout)
    : files_(std::move(path), log), log_(log), busyTimeout_(busyTimeout) {
    Open();
}

// The flush runs while the members are still alive. After it db_ is destroyed before lock_, being
// declared later, so the connection closes while the lock object still exists.
SqlitePreferenceStore::~SqlitePreferenceStore() { Flush(); }

bool SqlitePreferenceStore::HoldLock() {
    // A lock taken by an earlier opening is kept across retries and is not acquired again.
    if (lock_.held()) return true;
    const std::filesystem::path lockPath = files_.lockFile();
    std::string error;
    switch (lock_.Acquire(lockPath, error)) {
        case FileLock::Result::Held:
            return true;
        case FileLock::Result::Taken:
            SetUnavailable(Access::InUse,
                           fmt::format("another program is using it ({} is locked)", lockPath.string()));
            return false;
        case FileLock::Result::NoPlace:
            // No lock file can be made where no journal can be either: such a profile is only read.
            return true;
        case FileLock::Result::Failed:
            SetUnavailable(Access::Unavailable,
                           fmt::format("its lock file {} cannot be used: {}", lockPath.string(), error));
            return false;
    }
    return true;
}

void SqlitePreferenceStore::Open() {
    // Open can run again after a failed attempt, so it starts from a clean state. Gathered writes
    // need no reset: they exist only once the access is ReadWrite, and from then on Open is not
    // called.
    access_ = Access::Unavailable;
    problem_.clear();
    values_.clear();
    db_.reset();
    files_.CreateDirectories();
    if (!HoldLock()) return;
    // At most one file is moved aside per opening; if the new file fails too, moving again
    // would only pile up empty profiles.
    bool movedAside = false;
    if (files_.HasForeignHeader()) {
        if (!files_.MoveAside("not a database file")) {
            KeepInMemory("it is not a database file and cannot be moved aside");
            return;
        }
        movedAside = true;
    }
    // The loop ends because each way round it can be taken only once per file: the switch to
    // immutable reading, and the move aside, which happens at most once in all.
    bool immutable = false;
    while (true) {
        // Taken before SQLite opens the file, since opening may create it; the Unavailable case
        // below needs to know whether it was there at first.
        const bool present = files_.Present();
        const bool readOnlyPlace = present && !files_.DirectoryWritable();
        if (present && !readOnlyPlace) {
            // Reading a journalled file makes its shared-memory and journal files, with the file's
            // own mode: made beside a read-only file they would be read-only too, and would keep
            // every later write out once the file could be written again. Without a journal the
            // file alone is the whole profile, and it is read as one that nothing changes.
            if (files_.ReadOnly() && !files_.JournalHoldsContent()) {
                immutable = true;
            } else if (files_.Writable()) {
                // This must come before the open, because SQLite would otherwise meet the files it
                // cannot write.
                files_.ClearUnwritableLeftovers(lock_.held());
            }
        }
        std::string name = immutable ? files_.ImmutableUri() : path().string();
        int flags = readOnlyPlace ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        // The URI flag makes SQLite read "file:...?immutable=1" as a URI and not as a plain file
        // name.
        if (immutable) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        // SQLite usually hands back a handle even when opening fails, and it must be closed all
        // the same, so it is owned before rc is looked at. It is null only when no memory could be
        // had for it.
        db_.reset(raw);
        SqliteProfileProbe probe;
        bool writable = false;
        if (rc != SQLITE_OK) {
            probe = raw != nullptr ? SqliteProfileProbe::Classify(raw, rc)
                                   : SqliteProfileProbe{Health::Unavailable, sqlite3_errstr(rc), rc};
        } else {
            // Set before the first query, so that a file locked for a moment is waited for, up to
            // 2000 ms by default, instead of failing at once.
            sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
            // SQLite may open a file read-only although writing was asked for, so the connection
            // is asked what it really got.
            writable = sqlite3_db_readonly(db_.get(), "main") == 0;
            probe = SqliteProfileProbe::CheckAndRead(db_.get(), writable, values_, path(), log_);
        }
        switch (probe.health) {
            case Health::Ready:
                if (writable) {
                    access_ = Access::ReadWrite;
                    return;
                }
                // The values are already in memory and no write will be tried, so the connection
                // is not needed any more.
                db_.reset();
                access_ = Access::ReadOnly;
                problem_ = readOnlyPlace ? "its directory is read-only" : "the file is read-only";
                // Only reading it is nothing to warn about; a write that fails says so itself.
                log_.Info("preference store {} is read-only ({})", path().string(), problem_);
                return;
            case Health::Foreign:
                db_.reset();
                values_.clear();
                SetUnavailable(Access::Foreign, probe.reason);
                return;
            case Health::Unavailable:
                db_.reset();
                values_.clear();
                // The file was missing and still is, so it could not be created: the run goes on
                // with an empty profile in memory. A file that exists is kept for a later retry
                // instead.
                if (!present && !files_.Present()) {
                    KeepInMemory(
                        fmt::format("it cannot be created: {}", files_.CreationProblem(probe.reason)));
                    return;
                }
                // A read-only directory cannot hold the shared-memory file a journalled file is read
                // with; without a journal the file alone is the whole profile.
                if (readOnlyPlace && !immutable &&
                    (probe.code == SQLITE_READONLY || probe.code == SQLITE_CANTOPEN) &&
                    !files_.JournalPresent()) {
                    // Immutable reading ignores a journal, so it is tried only when there is none
                    // whose changes would be missed.
                    immutable = true;
                    continue;
                }
                SetUnavailable(Access::Unavailable, probe.reason);
                return;
            case Health::Unusable:
                break;
        }
        // The connection is closed before the file is renamed, and values read before the damage
        // showed are dropped.
        db_.reset();
        values_.clear();
        // MoveAside comes last in the test because it changes the disk; it must not run for a
        // second file or for one that is gone.
        if (movedAside || !files_.Present() || !files_.MoveAside(probe.reason)) {
            KeepInMemory(probe.reason);
            return;
        }
        movedAside = true;
        // The next round creates a new file, which immutable mode could not do.
        immutable = false;
    }
}

// The store counts as loaded but empty: reads find nothing until something is written, and writes
// return false yet stay readable for this run. EnsureLoaded does not try the file again.
void SqlitePreferenceStore::KeepInMemory(const std::string& reason) {
    db_.reset();
    values_.clear();
    access_ = Access::ReadOnly;
    problem_ = reason;
    log_.Error("preference store {} could not be used ({}); nothing reaches it", path().string(), reason);
}

void SqlitePreferenceStore::SetUnavailable(Access access, const std::string& reason) {
    access_ = access;
    problem_ = reason;
    if (access == Access::Foreign) {
        log_.Error("preference store {} is {}; it is left as it is", path().string(), reason);
    } else {
        log_.Warning("preference store {} cannot be read now ({}); will retry", path().string(), reason);
    }
}

bool SqlitePreferenceStore::EnsureLoaded() {
    // Foreign is not retried: it stays refused for the life of the store, while ReadOnly and
    // ReadWrite are already loaded.
    if (access_ == Access::Unavailable || access_ == Access::InUse) Open();
    return access_ == Access::ReadWrite || access_ == Access::ReadOnly;
}

void SqlitePreferenceStore::LogFailure(std::string_view action) {
    log_.Error("preference store {}: cannot {}: {}", path().string(), action, problem_);
}

PreferenceRead<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) {
    if (!EnsureLoaded()) {
        LogFailure(fmt::format("read '{}'", key));
        // Failed is kept apart from Absent, so a caller can tell a profile that could not be read
        // from a key that was never set.
        return {ReadStatus::Failed, {}};
    }
    auto it = values_.find(key);
    if (it == values_.end()) return {ReadStatus::Absent, {}};
    return {ReadStatus::Found, it->second};
}

bool SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    return Apply({false, {{std::string(key), value}}});
}

bool SqlitePreferenceStore::DeleteAll() { return Apply({true, {}}); }

void SqlitePreferenceStore::NoteWriteFailure(const std::string& reason) {
    // Never cleared again, unlike flushBehind_, and the first reason is the one kept.
    writeFailed_ = true;
    if (writeProblem_.empty()) writeProblem_ = reason;
}

bool SqlitePreferenceStore::Apply(const PreferenceChanges& changes) {
    if (!EnsureLoaded()) {
        LogFailure(ActionOf(changes));
        NoteWriteFailure(problem_);
        return false;
    }
    const bool deferred = deferring_ && access_ == Access::ReadWrite;
    if (deferred) {
        if (changes.eraseAll) {
            pendingEraseAll_ = true;
            // The erase comes before the writes of its own change, so whatever was gathered
            // earlier is void. With a=1 waiting, an erase that also writes b=2 leaves the erase
            // and b=2.
            pendingWrites_.clear();
        }
        // A key written twice before a flush is committed once: 3 and then 5 sends only 5.
        for (const auto& e : changes.writes) pendingWrites_.insert_or_assign(e.key, e.value);
    }
    // An empty error means success. A deferred change counts as one here, and its commit can still
    // fail in Flush; a read-only store gives the reason it is read-only.
    const std::string error = deferred                       ? std::string()
                              : access_ == Access::ReadWrite ? Commit(changes)
                                                             : problem_;
    // The run goes on with what the game stored, whether or not the file has it.
    if (changes.eraseAll) values_.clear();
    for (const auto& e : changes.writes) values_.insert_or_assign(e.key, e.value);
    if (error.empty()) return true;
    NoteWriteFailure(error);
    return false;
}

bool SqlitePreferenceStore::Flush() {
    // With nothing waiting no transaction is made, so a frame without writes costs no sync.
    if (!pendingEraseAll_ && pendingWrites_.empty()) return true;
    PreferenceChanges changes{pendingEraseAll_, {}};
    changes.writes.reserve(pendingWrites_.size());
    for (const auto& [key, value] : pendingWrites_) changes.writes.push_back({key, value});
    const std::string error = Commit(changes);
    if (error.empty()) {
        pendingEraseAll_ = false;
        pendingWrites_.clear();
        flushBehind_ = false;
        return true;
    }
    // Kept for the next flush: a file that is busy for a while gets the frame's writes later,
    // instead of losing them while the run goes on as if they were stored.
    flushBehind_ = true;
    // NoteWriteFailure is not used here, since its flag would outlast the problem: flushBehind_
    // goes back to false when a later flush succeeds, though the reason stays.
    if (writeProblem_.empty()) writeProblem_ = error;
    return false;
}

void SqlitePreferenceStore::DeferCommits(bool defer) {
    // The result is not returned; a failed flush shows in writeFailed().
    if (!defer) Flush();
    deferring_ = defer;
}

std::string SqlitePreferenceStore::Commit(const PreferenceChanges& changes) {
    sqlite3* db = db_.get();
    // IMMEDIATE takes the write lock at the start, so a busy file is found before any change is
    // made. If this fails there is no transaction to roll back.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string error = sqlite3_errmsg(db);
        log_.Error("preference store {}: cannot {}: {}", path().string(), ActionOf(changes), error);
        return error;
    }
    if (changes.eraseAll) {
        SqliteStatement erase(db, "DELETE FROM prefs");
        ok = erase.Step() == SQLITE_DONE;
    }
    SqliteStatement upsert(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    for (auto it = changes.writes.begin(); ok && it != changes.writes.end(); ++it) {
        // A statement that has been stepped must be reset before new values can be bound to it.
        upsert.Reset();
        upsert.BindText(1, it->key);
        upsert.BindValue(2, it->value);
        ok = upsert.Step() == SQLITE_DONE;
    }
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        ++commits_;
        return {};
    }
    // Copied before the ROLLBACK, which would replace the connection's message.
    std::string error = sqlite3_errmsg(db);
    log_.Error("preference store {}: cannot {}: {}", path().string(), ActionOf(changes), error);
    // A failed step or COMMIT can leave the transaction open, and the next BEGIN would then fail.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

// Lists the entries in key order, deferred writes included. An empty list means an empty profile,
// and nullopt means that it could not be loaded.
std::optional<std::vector<PreferenceEntry>> SqlitePreferenceStore::Entries() {
    if (!EnsureLoaded()) {
        LogFailure("list the entries");
        return std::nullopt;
    }
    std::vector<PreferenceEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace overmatch
