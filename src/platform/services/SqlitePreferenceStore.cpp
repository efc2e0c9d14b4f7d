#include "platform/services/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"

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

enum class Health { Ready, Unavailable, Unusable };

struct Probe {
    Health health = Health::Ready;
    std::string reason;
};

// Only a file that is damaged or is not a store counts as unusable; a busy lock or an I/O
// error may pass, and moving the profile aside for it would lose the player's progress.
Probe Classify(sqlite3* db, int rc) {
    bool damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_CANTOPEN;
    return {damaged ? Health::Unusable : Health::Unavailable, sqlite3_errmsg(db)};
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

// Checks the file is an intact store, or empty, and makes it one. Nothing is written to a file
// before it is known to be ours. Syncing every commit is a per-connection setting.
Probe Prepare(sqlite3* db, bool onDisk, Log& log) {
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
    if (!objects || !application) return probe;
    bool fresh = *objects == 0 && *application == 0;
    if (!fresh) {
        auto version = PragmaInt(db, "PRAGMA user_version", probe);
        auto tables = PragmaInt(
            db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", probe);
        if (!version || !tables) return probe;
        if (*application != ApplicationId || *version != SchemaVersion || *tables != 1) {
            return {Health::Unusable, "not a preference store"};
        }
    }

    if (onDisk) {
        Statement wal(db, "PRAGMA journal_mode = WAL");
        int rc = wal.Step();
        if (rc != SQLITE_ROW) return Classify(db, rc);
        std::string mode = ColumnText(wal.Get(), 0);
        if (mode != "wal") log.Warning("preference store: journal mode is {}, not wal", mode);
    }
    if (int rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return Classify(db, rc);
    }
    if (fresh) {
        if (int rc = sqlite3_exec(db, CreateSchema().c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            probe = Classify(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return probe;
        }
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
    ready_ = false;
    if (path_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec)
            log_.Warning("preference store: cannot create {}: {}", path_.parent_path().string(),
                         ec.message());
    }
    // At most one file is moved aside per opening; if the new file fails too, moving again
    // would only pile up empty profiles.
    bool movedAside = false;
    if (HasForeignHeader(path_)) {
        if (!MoveAside("not a database file")) {
            StartInMemory("not a database file");
            return;
        }
        movedAside = true;
    }
    while (true) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        Probe probe;
        if (rc != SQLITE_OK) {
            probe = raw != nullptr ? Classify(raw, rc) : Probe{Health::Unavailable, sqlite3_errstr(rc)};
        } else {
            sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
            probe = Prepare(db_.get(), true, log_);
        }
        switch (probe.health) {
            case Health::Ready:
                ready_ = true;
                return;
            case Health::Unavailable:
                log_.Warning("preference store {} cannot be read now ({}); will retry", path_.string(),
                             probe.reason);
                return;
            case Health::Unusable:
                break;
        }
        db_.reset();
        if (movedAside || !Present(path_) || !MoveAside(probe.reason)) {
            StartInMemory(probe.reason);
            return;
        }
        movedAside = true;
    }
}

bool SqlitePreferenceStore::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = path_;
        aside += fmt::format(".corrupt-{}", n);
        if (Present(aside)) continue;
        fs::rename(path_, aside, ec);
        if (ec) break;
        // The journal files belong to the damaged file; left behind they would be replayed into
        // the new one.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path companion = path_;
            companion += suffix;
            if (!Present(companion)) continue;
            fs::path companionAside = aside;
            companionAside += suffix;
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

void SqlitePreferenceStore::StartInMemory(const std::string& reason) {
    persistent_ = false;
    log_.Error("preference store {} could not be used ({}); preferences last for this run only",
               path_.string(), reason);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    db_.reset(raw);
    if (rc == SQLITE_OK && Prepare(db_.get(), false, log_).health == Health::Ready) {
        ready_ = true;
    } else {
        log_.Error("preference store: cannot start an in-memory store");
    }
}

bool SqlitePreferenceStore::EnsureReady() {
    if (!ready_ && persistent_) Open();
    return ready_;
}

void SqlitePreferenceStore::LogFailure(std::string_view action) {
    log_.Error("preference store {}: cannot {}: {}", path_.string(), action,
               db_ ? sqlite3_errmsg(db_.get()) : "no store is open");
}

PreferenceRead<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) {
    if (!EnsureReady()) {
        LogFailure(fmt::format("read '{}'", key));
        return {ReadStatus::Failed, {}};
    }
    Statement stmt(db_.get(), "SELECT value FROM prefs WHERE key = ?1");
    stmt.BindText(1, key);
    int rc = stmt.Step();
    if (rc == SQLITE_DONE) return {ReadStatus::Absent, {}};
    if (rc != SQLITE_ROW) {
        LogFailure(fmt::format("read '{}'", key));
        return {ReadStatus::Failed, {}};
    }
    auto value = ColumnValue(stmt.Get(), 0);
    if (!value) {
        log_.Warning("preference store {}: '{}' holds a value out of range; it reads as absent",
                     path_.string(), key);
        return {ReadStatus::Absent, {}};
    }
    return {ReadStatus::Found, std::move(*value)};
}

bool SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    if (!EnsureReady()) {
        LogFailure(fmt::format("write '{}'", key));
        return false;
    }
    Statement stmt(db_.get(),
                   "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    stmt.BindText(1, key);
    stmt.BindValue(2, value);
    if (int rc = stmt.Step(); rc != SQLITE_DONE) {
        LogFailure(fmt::format("write '{}'", key));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::DeleteAll() {
    if (!EnsureReady()) {
        LogFailure("erase every key");
        return false;
    }
    Statement stmt(db_.get(), "DELETE FROM prefs");
    if (int rc = stmt.Step(); rc != SQLITE_DONE) {
        LogFailure("erase every key");
        return false;
    }
    return true;
}

std::optional<std::vector<PreferenceEntry>> SqlitePreferenceStore::Entries() {
    if (!EnsureReady()) {
        LogFailure("list the entries");
        return std::nullopt;
    }
    Statement stmt(db_.get(), "SELECT key, value FROM prefs ORDER BY key");
    std::vector<PreferenceEntry> entries;
    int rc = SQLITE_OK;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        std::string key = ColumnText(stmt.Get(), 0);
        if (auto value = ColumnValue(stmt.Get(), 1)) {
            entries.push_back({std::move(key), std::move(*value)});
        } else {
            log_.Warning("preference store {}: '{}' holds a value out of range; it is skipped",
                         path_.string(), key);
        }
    }
    if (rc != SQLITE_DONE) {
        LogFailure("list the entries");
        return std::nullopt;
    }
    return entries;
}

}  // namespace overmatch
