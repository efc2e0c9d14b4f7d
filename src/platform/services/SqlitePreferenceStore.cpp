#include "platform/services/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/engine/core/Log.h"

namespace overmatch {

namespace {

// Marks the file as ours, so another program's database at the profile's path is not taken
// for an empty profile.
constexpr int ApplicationId = 0x4F564D50;
constexpr int SchemaVersion = 1;

// STRICT keeps each value in the type it was written with; a plain column would turn the
// string "12" into the integer 12.
std::string CreateSchema() {
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
        "STRICT, WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        ApplicationId, SchemaVersion);
}

// Values and keys only ever reach SQLite as bound parameters.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { error_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindText(int index, std::string_view text) {
        if (error_ != SQLITE_OK) return;
        // A null pointer would bind SQL NULL instead of the empty string.
        const char* data = text.data() != nullptr ? text.data() : "";
        error_ = sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    void BindValue(int index, const PreferenceValue& value) {
        if (error_ != SQLITE_OK) return;
        if (auto* i = std::get_if<int>(&value)) {
            error_ = sqlite3_bind_int(stmt_, index, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            error_ = sqlite3_bind_double(stmt_, index, *f);
        } else {
            BindText(index, std::get<std::string>(value));
        }
    }

    // SQLITE_ROW, SQLITE_DONE, or the error of the prepare, a bind or the step.
    int Step() { return error_ != SQLITE_OK ? error_ : sqlite3_step(stmt_); }

    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int error_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// The file's contents are outside input: an integer beyond int or a real beyond float is not a
// value the game wrote, and converting it would be undefined.
std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(stmt, column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(stmt, column);
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        case SQLITE_TEXT:
            return ColumnText(stmt, column);
        default:
            return std::nullopt;
    }
}

// Anything but a definite "not there" counts as present, so an unreadable entry is never
// overwritten by a rename.
bool Present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Journals cannot be made in a directory we may not write, so a file there can only be read.
bool DirectoryWritable(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    return access(directory.c_str(), W_OK) == 0;
}

bool Writable(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

// A file this user may read but not write; a link that leads nowhere is neither.
bool ReadOnlyFile(const std::filesystem::path& path) {
    if (access(path.c_str(), R_OK) != 0 || Writable(path)) return false;
    return errno == EACCES || errno == EROFS;
}

// A journal that cannot be measured counts as holding something, so it is never thrown away.
bool HoldsContent(const std::filesystem::path& journal) {
    if (!Present(journal)) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(journal, ec);
    return ec || size > 0;
}

// Every connection to a journalled file keeps a lock on its shared-memory file while it is open.
bool LockedByAnyone(const std::filesystem::path& shm) {
    const int fd = open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    close(fd);
    return locked;
}

// SQLite says only that it could not open a file it could not create; a directory that cannot
// be written is the usual cause, and the one the person can act on.
std::string CreationProblem(const std::filesystem::path& path, const std::string& reason) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    if (access(directory.c_str(), W_OK) == 0) return reason;
    const int cause = errno;
    return fmt::format("the directory {} cannot be written: {}", directory.string(), std::strerror(cause));
}

// An SQLite URI naming the file as one that nothing changes, so it can be read without the
// shared-memory file a read-only directory cannot hold.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

enum class Health { Ready, Unavailable, Unusable, Foreign };

struct Probe {
    Health health = Health::Ready;
    std::string reason;
    int code = SQLITE_OK;
};

// Only SQLite's own verdict on the bytes marks a file as damaged. "Cannot open", a busy lock,
// too few file descriptors or an I/O error may pass, and moving the profile aside for them
// would lose the player's progress.
Probe Classify(sqlite3* db, int rc) {
    const int code = rc & 0xff;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    std::string reason = sqlite3_errmsg(db);
    // "unable to open database file" alone does not tell a missing permission from too few
    // file descriptors.
    if (const int cause = sqlite3_system_errno(db);
        cause != 0 && (code == SQLITE_CANTOPEN || code == SQLITE_IOERR)) {
        reason += fmt::format(" ({})", std::strerror(cause));
    }
    return {damaged ? Health::Unusable : Health::Unavailable, std::move(reason), code};
}

std::optional<int> PragmaInt(sqlite3* db, const char* sql, Probe& probe) {
    Statement stmt(db, sql);
    int rc = stmt.Step();
    if (rc != SQLITE_ROW) {
        probe = Classify(db, rc);
        return std::nullopt;
    }
    return sqlite3_column_int(stmt.Get(), 0);
}

// Checks the file is an intact store, or empty, makes an empty one a store when it may be
// written, and reads every value. Nothing is written to a file before it is known to be ours.
// Syncing every commit is a per-connection setting.
Probe Prepare(sqlite3* db, bool writable, std::map<std::string, PreferenceValue, std::less<>>& values,
              const std::filesystem::path& path, Log& log) {
    {
        Statement check(db, "PRAGMA quick_check");
        int rc = check.Step();
        if (rc != SQLITE_ROW) return Classify(db, rc);
        std::string verdict = ColumnText(check.Get(), 0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return {Health::Unusable, "integrity check failed: " + verdict};
        }
    }
    Probe probe;
    auto objects = PragmaInt(db, "SELECT count(*) FROM sqlite_schema", probe);
    auto application = PragmaInt(db, "PRAGMA application_id", probe);
    auto version = PragmaInt(db, "PRAGMA user_version", probe);
    if (!objects || !application || !version) return probe;
    // Another program may set its version or id before it makes any table: only a database that
    // carries no mark at all is a new profile.
    const bool fresh = *objects == 0 && *application == 0 && *version == 0;
    if (!fresh) {
        auto tables = PragmaInt(
            db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", probe);
        if (!tables) return probe;
        if (*application != ApplicationId || *tables != 1)
            return {Health::Foreign, "not an Overmatch profile"};
        if (*version != SchemaVersion) {
            return {Health::Foreign, fmt::format("an Overmatch profile of another version ({})", *version)};
        }
    }

    if (writable) {
        {
            Statement wal(db, "PRAGMA journal_mode = WAL");
            int rc = wal.Step();
            if (rc != SQLITE_ROW) return Classify(db, rc);
            std::string mode = ColumnText(wal.Get(), 0);
            if (mode != "wal") log.Warning("preference store: journal mode is {}, not wal", mode);
        }
        if (int rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            return Classify(db, rc);
        }
        if (fresh) {
            if (int rc = sqlite3_exec(db, CreateSchema().c_str(), nullptr, nullptr, nullptr);
                rc != SQLITE_OK) {
                probe = Classify(db, rc);
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return probe;
            }
        }
    }
    if (fresh) return {};

    Statement rows(db, "SELECT key, value FROM prefs ORDER BY key");
    int rc = SQLITE_OK;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = ColumnText(rows.Get(), 0);
        if (auto value = ColumnValue(rows.Get(), 1)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            log.Warning("preference store {}: '{}' holds a value out of range; it reads as absent",
                        path.string(), key);
        }
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return Classify(db, rc);
    }
    return {};
}

// SQLite deletes the journal of a file whose header it cannot read, so such a file must be
// moved aside, journal and all, before SQLite opens it. An empty file is a new store.
bool HasForeignHeader(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    constexpr std::string_view magic("SQLite format 3\0", 16);
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    return file.gcount() > 0 && std::string_view(header, static_cast<size_t>(file.gcount())) != magic;
}

}  // namespace

void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Log& log,
                                             std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)), log_(log), busyTimeout_(busyTimeout) {
    Open();
}

void SqlitePreferenceStore::Open() {
    access_ = Access::Unavailable;
    problem_.clear();
    values_.clear();
    db_.reset();
    if (path_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec)
            log_.Warning("preference store: cannot create {}: {}", path_.parent_path().string(),
                         ec.message());
    }
    if (!lock_.held()) {
        const std::filesystem::path lockPath = WithSuffix(path_, ".lock");
        std::string error;
        switch (lock_.Acquire(lockPath, error)) {
            case FileLock::Result::Held:
                break;
            case FileLock::Result::Taken:
                SetUnavailable(Access::InUse,
                               fmt::format("another program is using it ({} is locked)", lockPath.string()));
                return;
            case FileLock::Result::NoPlace:
                // No lock file can be made where no journal can be either: such a profile is only read.
                break;
            case FileLock::Result::Failed:
                SetUnavailable(Access::Unavailable,
                               fmt::format("its lock file {} cannot be used: {}", lockPath.string(), error));
                return;
        }
    }
    // At most one file is moved aside per opening; if the new file fails too, moving again
    // would only pile up empty profiles.
    bool movedAside = false;
    if (HasForeignHeader(path_)) {
        if (!MoveAside("not a database file")) {
            KeepInMemory("it is not a database file and cannot be moved aside");
            return;
        }
        movedAside = true;
    }
    bool immutable = false;
    while (true) {
        const bool present = Present(path_);
        const bool readOnlyPlace = present && !DirectoryWritable(path_);
        if (present && !readOnlyPlace) {
            // Reading a journalled file makes its shared-memory and journal files, with the file's
            // own mode: made beside a read-only file they would be read-only too, and would keep
            // every later write out once the file could be written again. Without a journal the
            // file alone is the whole profile, and it is read as one that nothing changes.
            if (ReadOnlyFile(path_) && !HoldsContent(WithSuffix(path_, "-wal"))) {
                immutable = true;
            } else if (Writable(path_)) {
                ClearUnwritableLeftovers();
            }
        }
        std::string name = immutable ? ImmutableUri(path_) : path_.string();
        int flags = readOnlyPlace ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (immutable) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        Probe probe;
        bool writable = false;
        if (rc != SQLITE_OK) {
            probe = raw != nullptr ? Classify(raw, rc) : Probe{Health::Unavailable, sqlite3_errstr(rc), rc};
        } else {
            sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
            writable = sqlite3_db_readonly(db_.get(), "main") == 0;
            probe = Prepare(db_.get(), writable, values_, path_, log_);
        }
        switch (probe.health) {
            case Health::Ready:
                if (writable) {
                    access_ = Access::ReadWrite;
                    return;
                }
                db_.reset();
                access_ = Access::ReadOnly;
                problem_ = readOnlyPlace ? "its directory is read-only" : "the file is read-only";
                // Only reading it is nothing to warn about; a write that fails says so itself.
                log_.Info("preference store {} is read-only ({})", path_.string(), problem_);
                return;
            case Health::Foreign:
                db_.reset();
                values_.clear();
                SetUnavailable(Access::Foreign, probe.reason);
                return;
            case Health::Unavailable:
                db_.reset();
                values_.clear();
                if (!present && !Present(path_)) {
                    KeepInMemory(
                        fmt::format("it cannot be created: {}", CreationProblem(path_, probe.reason)));
                    return;
                }
                // A read-only directory cannot hold the shared-memory file a journalled file is read
                // with; without a journal the file alone is the whole profile.
                if (readOnlyPlace && !immutable &&
                    (probe.code == SQLITE_READONLY || probe.code == SQLITE_CANTOPEN) &&
                    !Present(WithSuffix(path_, "-wal"))) {
                    immutable = true;
                    continue;
                }
                SetUnavailable(Access::Unavailable, probe.reason);
                return;
            case Health::Unusable:
                break;
        }
        db_.reset();
        values_.clear();
        if (movedAside || !Present(path_) || !MoveAside(probe.reason)) {
            KeepInMemory(probe.reason);
            return;
        }
        movedAside = true;
        immutable = false;
    }
}

void SqlitePreferenceStore::ClearUnwritableLeftovers() {
    namespace fs = std::filesystem;
    const fs::path shm = WithSuffix(path_, "-shm");
    const fs::path wal = WithSuffix(path_, "-wal");
    const bool stuckShm = Present(shm) && !Writable(shm);
    const bool stuckWal = Present(wal) && !Writable(wal);
    if (!stuckShm && !stuckWal) return;
    // The shared-memory file is only an index, rebuilt from the journal; the journal is the
    // profile's latest changes. Neither is removed while another program has the file open, and
    // a journal that holds anything is never removed.
    if (!lock_.held() || HoldsContent(wal) || (Present(shm) && LockedByAnyone(shm))) {
        log_.Warning("preference store {}: {} cannot be written and is left as it is", path_.string(),
                     (stuckShm ? shm : wal).string());
        return;
    }
    for (const fs::path& leftover : {shm, wal}) {
        if (!Present(leftover) || Writable(leftover)) continue;
        std::error_code ec;
        fs::remove(leftover, ec);
        if (ec) {
            log_.Warning("preference store {}: cannot remove {}, which cannot be written: {}", path_.string(),
                         leftover.string(), ec.message());
        } else {
            log_.Info("preference store {}: removed {}, which was left empty and could not be written",
                      path_.string(), leftover.string());
        }
    }
}

bool SqlitePreferenceStore::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = WithSuffix(path_, fmt::format(".corrupt-{}", n).c_str());
        if (Present(aside)) continue;
        fs::rename(path_, aside, ec);
        if (ec) break;
        // The journal files belong to the damaged file; left behind they would be replayed into
        // the new one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path companion = WithSuffix(path_, suffix);
            if (!Present(companion)) continue;
            fs::path companionAside = WithSuffix(aside, suffix);
            fs::rename(companion, companionAside, ec);
            if (ec) {
                log_.Error(
                    "preference store {} could not be used ({}); moved it to {} but could not move {}: {}",
                    path_.string(), reason, aside.string(), companion.string(), ec.message());
                return false;
            }
        }
        log_.Error("preference store {} could not be used ({}); moved it to {} and started a new profile",
                   path_.string(), reason, aside.string());
        return true;
    }
    log_.Error("preference store {} could not be used ({}) nor moved aside{}{}", path_.string(), reason,
               ec ? ": " : "", ec ? ec.message() : "");
    return false;
}

void SqlitePreferenceStore::KeepInMemory(const std::string& reason) {
    db_.reset();
    values_.clear();
    access_ = Access::ReadOnly;
    problem_ = reason;
    log_.Error("preference store {} could not be used ({}); nothing reaches it", path_.string(), reason);
}

void SqlitePreferenceStore::SetUnavailable(Access access, const std::string& reason) {
    access_ = access;
    problem_ = reason;
    if (access == Access::Foreign) {
        log_.Error("preference store {} is {}; it is left as it is", path_.string(), reason);
    } else {
        log_.Warning("preference store {} cannot be read now ({}); will retry", path_.string(), reason);
    }
}

bool SqlitePreferenceStore::EnsureLoaded() {
    if (access_ == Access::Unavailable || access_ == Access::InUse) Open();
    return access_ == Access::ReadWrite || access_ == Access::ReadOnly;
}

void SqlitePreferenceStore::LogFailure(std::string_view action) {
    log_.Error("preference store {}: cannot {}: {}", path_.string(), action, problem_);
}

PreferenceRead<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) {
    if (!EnsureLoaded()) {
        LogFailure(fmt::format("read '{}'", key));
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

bool SqlitePreferenceStore::Apply(const PreferenceChanges& changes) {
    const std::string action = changes.writes.size() == 1 && !changes.eraseAll
                                   ? fmt::format("write '{}'", changes.writes.front().key)
                               : changes.writes.empty()
                                   ? std::string("erase every key")
                                   : fmt::format("store {} values at once", changes.writes.size());
    if (!EnsureLoaded()) {
        LogFailure(action);
        writeFailed_ = true;
        if (writeProblem_.empty()) writeProblem_ = problem_;
        return false;
    }
    const std::string error = access_ == Access::ReadWrite ? Commit(changes, action) : problem_;
    // The run goes on with what the game stored, whether or not the file has it.
    if (changes.eraseAll) values_.clear();
    for (const auto& e : changes.writes) values_.insert_or_assign(e.key, e.value);
    if (error.empty()) return true;
    writeFailed_ = true;
    if (writeProblem_.empty()) writeProblem_ = error;
    return false;
}

std::string SqlitePreferenceStore::Commit(const PreferenceChanges& changes, std::string_view action) {
    sqlite3* db = db_.get();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string error = sqlite3_errmsg(db);
        log_.Error("preference store {}: cannot {}: {}", path_.string(), action, error);
        return error;
    }
    if (changes.eraseAll) {
        Statement erase(db, "DELETE FROM prefs");
        ok = erase.Step() == SQLITE_DONE;
    }
    for (auto it = changes.writes.begin(); ok && it != changes.writes.end(); ++it) {
        Statement upsert(db,
                         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        upsert.BindText(1, it->key);
        upsert.BindValue(2, it->value);
        ok = upsert.Step() == SQLITE_DONE;
    }
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return {};
    std::string error = sqlite3_errmsg(db);
    log_.Error("preference store {}: cannot {}: {}", path_.string(), action, error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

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
