#include "platform/services/SqliteProfileProbe.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/engine/core/Log.h"
#include "platform/services/SqliteStatement.h"

namespace overmatch {

namespace {

using Health = SqliteProfileProbe::Health;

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

std::optional<int> PragmaInt(sqlite3* db, const char* sql, SqliteProfileProbe& probe) {
    SqliteStatement stmt(db, sql);
    int rc = stmt.Step();
    if (rc != SQLITE_ROW) {
        probe = SqliteProfileProbe::Classify(db, rc);
        return std::nullopt;
    }
    return stmt.Int(0);
}

}  // namespace

// "Cannot open", a busy lock, too few file descriptors or an I/O error may pass, and moving
// the profile aside for them would lose the player's progress.
SqliteProfileProbe SqliteProfileProbe::Classify(sqlite3* db, int rc) {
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

// Syncing every commit is a per-connection setting, so it is set at every opening.
SqliteProfileProbe SqliteProfileProbe::CheckAndRead(sqlite3* db, bool writable, Values& values,
                                                    const std::filesystem::path& path, Log& log) {
    {
        SqliteStatement check(db, "PRAGMA quick_check");
        int rc = check.Step();
        if (rc != SQLITE_ROW) return Classify(db, rc);
        std::string verdict = check.Text(0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return {Health::Unusable, "integrity check failed: " + verdict};
        }
    }
    SqliteProfileProbe probe;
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
            SqliteStatement wal(db, "PRAGMA journal_mode = WAL");
            int rc = wal.Step();
            if (rc != SQLITE_ROW) return Classify(db, rc);
            std::string mode = wal.Text(0);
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

    SqliteStatement rows(db, "SELECT key, value FROM prefs ORDER BY key");
    int rc = SQLITE_OK;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        if (auto value = rows.Value(1)) {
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

}  // namespace overmatch
