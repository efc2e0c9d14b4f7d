// The durable profile, through the store the game plays on, against the naive ways to make
// each value durable; every side syncs to a file under the system's temporary directory.
//
// A burst: 100 writes of distinct keys within one frame, on a profile holding the first run's
// 26 values. The store defers its commits, as `play` has it, so the burst is one transaction
// at the frame's flush. The baseline keeps the profile in a map and, for each write, rewrites
// the whole file: write a temporary file, fsync it, rename it over the profile.
//
// A single set: one write that is durable when it returns, as `profile set` makes it. The
// baseline is raw SQLite on the same settings (WAL, synchronous FULL, the same table): a
// statement prepared once, INSERT OR REPLACE of one row between BEGIN and COMMIT.
//
// Every side is timed in wall-clock time, since a sync is time spent waiting, not computing.

#include "platform/engine/core/Log.h"
#include "platform/services/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace overmatch {
namespace {

namespace fs = std::filesystem;

constexpr int kBurst = 100;
constexpr int kFirstRunValues = 26;

// A directory of its own under the temporary directory, removed with its files at the end.
class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "overmatch-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDirectory() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    bool ok() const { return !path_.empty(); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

std::string Key(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

void SetPerItemCounter(benchmark::State& state, const char* counter) {
    state.counters[counter] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ProfileBurstStore(benchmark::State& state) {
    BenchDirectory dir;
    if (!dir.ok()) return state.SkipWithError("no temporary directory");
    Log log;
    SqlitePreferenceStore store(dir / "profile.db", log);
    PreferenceChanges firstRun;
    for (int i = 0; i < kFirstRunValues; ++i) firstRun.writes.push_back({Key("FirstRun", i), i});
    if (!store.Apply(firstRun)) return state.SkipWithError("the store cannot be written");
    store.DeferCommits(true);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) store.Write(Key("Burst", i), round + i);
        if (!store.Flush()) return state.SkipWithError("the flush failed");
        ++round;
    }
    SetPerItemCounter(state, "per_burst");
}

// The naive durable store: the whole profile rewritten and synced for every write.
bool RewriteFile(const fs::path& path, const std::map<std::string, int>& values) {
    std::string text;
    for (const auto& [key, value] : values)
        text.append(key).append(" int ").append(std::to_string(value)) += '\n';
    const fs::path temporary = fs::path(path).concat(".tmp");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_ProfileBurstFileRewrite(benchmark::State& state) {
    BenchDirectory dir;
    if (!dir.ok()) return state.SkipWithError("no temporary directory");
    const fs::path path = dir / "profile.txt";
    std::map<std::string, int> values;
    for (int i = 0; i < kFirstRunValues; ++i) values[Key("FirstRun", i)] = i;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) {
            values[Key("Burst", i)] = round + i;
            if (!RewriteFile(path, values)) return state.SkipWithError("the file cannot be rewritten");
        }
        ++round;
    }
    SetPerItemCounter(state, "per_burst");
}

void BM_ProfileSetStore(benchmark::State& state) {
    BenchDirectory dir;
    if (!dir.ok()) return state.SkipWithError("no temporary directory");
    Log log;
    SqlitePreferenceStore store(dir / "profile.db", log);
    int i = 0;
    for (auto _ : state) {
        if (!store.Write("Cash", i++)) return state.SkipWithError("the store cannot be written");
    }
    SetPerItemCounter(state, "per_set");
}

void BM_ProfileSetRawSqlite(benchmark::State& state) {
    BenchDirectory dir;
    if (!dir.ok()) return state.SkipWithError("no temporary directory");
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "raw.db").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("no database");
    }
    sqlite3_stmt* insert = nullptr;
    const bool ready =
        sqlite3_exec(
            db,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID",
            nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert,
                           nullptr) == SQLITE_OK;
    int i = 0;
    for (auto _ : state) {
        if (!ready) break;
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_bind_text(insert, 1, "Cash", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, i++);
        ok = sqlite3_step(insert) == SQLITE_DONE && ok;
        sqlite3_reset(insert);
        ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    if (!ready) return state.SkipWithError("the database cannot be set up");
    SetPerItemCounter(state, "per_set");
}

BENCHMARK(BM_ProfileBurstStore)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileBurstFileRewrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileSetStore)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileSetRawSqlite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace overmatch
