#include "platform/services/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/services/TempDirectory.h"

namespace overmatch {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second connection to the file, as another program would hold it.
class RawConnection {
public:
    explicit RawConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    bool LoggedError() const {
        return std::any_of(log_.Lines().begin(), log_.Lines().end(),
                           [](const LogLine& line) { return line.level == LogLevel::Error; });
    }

    TempDirectory dir_;
    Log log_;
    fs::path path_ = dir_ / "profiles/player/profile.db";
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningInANewDirectory) {
    {
        SqlitePreferenceStore store(path_, log_);
        EXPECT_TRUE(store.Persistent());
        store.Write("Cash", 150);
        store.Write("Sensitivity", 1.3f);
        store.Write("PlayerName", "Agent");
    }
    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.ReadInt("Cash").value, 150);
    EXPECT_EQ(store.ReadFloat("Sensitivity").value, 1.3f);
    EXPECT_EQ(store.ReadString("PlayerName").value, "Agent");
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_TRUE(log_.Lines().empty());
}

// Every set is on disk when it returns: a process killed in the middle of a burst of sets
// loses none that it had reported.
TEST_F(SqlitePreferenceStoreTest, SetsThatReturnedSurviveTheProcessBeingKilled) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeFds[0]);
        Log log;
        SqlitePreferenceStore store(path_, log);
        for (int i = 0; i < 1'000'000; ++i) {
            if (!store.Write(fmt::format("Burst{}", i), i) || !store.Write("Last", i)) _exit(1);
            if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    std::vector<int> reported;
    int index = 0;
    while (reported.size() < 50 &&
           read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        reported.push_back(index);
    }
    kill(child, SIGKILL);
    // Sets reported between our last read and the kill count too.
    while (read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        reported.push_back(index);
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own: " << status;
    ASSERT_GE(reported.size(), 50u);

    SqlitePreferenceStore store(path_, log_);
    for (int i : reported) EXPECT_EQ(store.ReadInt(fmt::format("Burst{}", i)).value, i);
    EXPECT_GE(store.ReadInt("Last").value, reported.back());
    EXPECT_TRUE(log_.Lines().empty());
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedStoreTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    ::testing::Values(Damage{"Garbage",
                             [](const fs::path& path) {
                                 WriteFile(path,
                                           "this is not a database, only some bytes that happen to be here");
                                 // A journal left by the damaged file must go with it, not be replayed into
                                 // the new one.
                                 fs::path wal = path;
                                 WriteFile(wal += "-wal", "stale journal");
                             }},
                      Damage{"DamagedPages",
                             [](const fs::path& path) {
                                 {
                                     Log log;
                                     SqlitePreferenceStore store(path, log);
                                     for (int i = 0; i < 200; ++i)
                                         store.Write(fmt::format("Key{}", i), std::string(100, 'v'));
                                 }
                                 std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                                 file.seekp(4096);
                                 file << std::string(4096, '\x5A');
                             }},
                      Damage{"ForeignDatabase",
                             [](const fs::path& path) {
                                 RawConnection(path).Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
                             }},
                      Damage{"DirectoryInTheWay",
                             [](const fs::path& path) { fs::create_directories(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedStoreTest, IsMovedAsideKeptAndReplacedByAFreshProfile) {
    fs::create_directories(path_.parent_path());
    fs::path older = path_;
    older += ".corrupt-1";
    WriteFile(older, "an older damaged profile");
    GetParam().apply(path_);
    bool hadWal = fs::exists(fs::path(path_) += "-wal");
    fs::path aside = path_;
    aside += ".corrupt-2";
    std::string damagedBytes = fs::is_regular_file(path_) ? ReadFile(path_) : "";

    {
        SqlitePreferenceStore store(path_, log_);
        EXPECT_TRUE(store.Persistent());
        EXPECT_TRUE(log_.Contains("moved it to " + aside.string()));
        EXPECT_EQ(store.ReadInt("Key0").status, ReadStatus::Absent);
        EXPECT_TRUE(store.Write("TheFirstRun", 3));
    }
    EXPECT_EQ(ReadFile(older), "an older damaged profile");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE((fs::is_regular_file(aside) ? ReadFile(aside) : "") == damagedBytes);
    EXPECT_EQ(fs::exists(fs::path(aside) += "-wal"), hadWal);

    log_.Clear();
    SqlitePreferenceStore reopened(path_, log_);
    EXPECT_EQ(reopened.ReadInt("TheFirstRun").value, 3);
    EXPECT_TRUE(log_.Lines().empty());
}

// A store another program holds locked is busy, not empty: reads fail rather than read as
// absent, and the file is not mistaken for a damaged one.
TEST_F(SqlitePreferenceStoreTest, LockedStoreFailsReadsInsteadOfReadingAbsent) {
    SqlitePreferenceStore(path_, log_).Write("TheFirstRun", 3);
    auto other = std::make_unique<RawConnection>(path_);
    ASSERT_EQ(
        other->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE key = 'x'"),
        SQLITE_OK);

    SqlitePreferenceStore store(path_, log_, std::chrono::milliseconds(0));
    auto read = store.ReadInt("TheFirstRun");
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_EQ(read.value, 0);
    EXPECT_FALSE(store.Write("Cash", 1));
    EXPECT_FALSE(store.Entries().has_value());
    EXPECT_TRUE(log_.Contains("cannot read 'TheFirstRun'"));
    EXPECT_FALSE(fs::exists(fs::path(path_) += ".corrupt-1"));

    other.reset();
    EXPECT_EQ(store.ReadInt("TheFirstRun").status, ReadStatus::Found);
    EXPECT_EQ(store.ReadInt("TheFirstRun").value, 3);
}

TEST_F(SqlitePreferenceStoreTest, ValuesBeyondIntAndFloatInTheFileReadAsAbsent) {
    SqlitePreferenceStore(path_, log_).Write("Cash", 1);
    ASSERT_EQ(RawConnection(path_).Exec("INSERT INTO prefs VALUES ('Huge', 1099511627776), ('Vast', 1e300)"),
              SQLITE_OK);

    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.ReadInt("Huge").status, ReadStatus::Absent);
    EXPECT_EQ(store.ReadFloat("Vast").status, ReadStatus::Absent);
    auto entries = store.Entries();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].key, "Cash");
    EXPECT_TRUE(log_.Contains("'Huge' holds a value out of range"));
}

TEST_F(SqlitePreferenceStoreTest, UnusablePathKeepsTheGameRunningInMemory) {
    WriteFile(dir_ / "profiles", "a file where the directory should be");

    SqlitePreferenceStore store(path_, log_);
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(LoggedError());
    EXPECT_TRUE(store.Write("Cash", 150));
    EXPECT_EQ(store.ReadInt("Cash").value, 150);
}

}  // namespace
}  // namespace overmatch
