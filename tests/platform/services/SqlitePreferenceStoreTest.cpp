#include "platform/services/SqlitePreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/core/Log.h"
#include "platform/services/TempDirectory.h"
#include "profile/PlayerPrefsManager.h"

namespace overmatch {
namespace {

namespace fs = std::filesystem;
using Access = SqlitePreferenceStore::Access;

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A symlink loop is present too.
bool Present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string BytesIfFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? ReadFile(path) : "";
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

// Runs `use` in a child process as a user without rights (the superuser may write anything) and
// returns what it returned, or a line saying how the child ended.
std::string AsUnprivilegedUser(const std::function<std::string()>& use) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == -1) return "no fork";
    if (child == 0) {
        close(pipeFds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string seen = use();
        if (write(pipeFds[1], seen.data(), seen.size()) < 0) _exit(2);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string seen;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "not waited for";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fmt::format("the child ended with {}", status);
    return seen;
}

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
        EXPECT_EQ(store.access(), Access::ReadWrite);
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
                      Damage{"Truncated",
                             [](const fs::path& path) {
                                 {
                                     Log log;
                                     SqlitePreferenceStore store(path, log);
                                     for (int i = 0; i < 200; ++i)
                                         store.Write(fmt::format("Key{}", i), std::string(100, 'v'));
                                 }
                                 fs::resize_file(path, 6000);
                             }}),
    [](const auto& each) { return std::string(each.param.name); });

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
        EXPECT_EQ(store.access(), Access::ReadWrite);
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

// A place where no profile can be made: the game runs on with what it stores kept for this run,
// and every write says it did not reach a file.
TEST_F(SqlitePreferenceStoreTest, UnusablePathKeepsTheGameRunningInMemory) {
    WriteFile(dir_ / "profiles", "a file where the directory should be");

    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.access(), Access::ReadOnly);
    EXPECT_THAT(store.problem(), ::testing::HasSubstr("cannot be created"));
    EXPECT_TRUE(LoggedError());
    EXPECT_FALSE(store.Write("Cash", 150));
    EXPECT_TRUE(store.writeFailed());
    EXPECT_EQ(store.ReadInt("Cash").value, 150);
}

// An empty file, or a database that carries nothing at all, is where a new profile begins.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileOrAnUnmarkedDatabaseBecomesANewProfile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"an empty file", [](const fs::path& path) { WriteFile(path, ""); }},
        {"a database with nothing in it",
         [](const fs::path& path) { RawConnection(path).Exec("PRAGMA user_version = 0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.parent_path());
        fs::create_directories(path_.parent_path());
        c.make(path_);
        {
            SqlitePreferenceStore store(path_, log_);
            EXPECT_EQ(store.access(), Access::ReadWrite) << store.problem();
            EXPECT_TRUE(store.Write("Cash", 5));
        }
        EXPECT_EQ(SqlitePreferenceStore(path_, log_).ReadInt("Cash").value, 5);
    }
}

// What holds the file in each case; kept alive while the store is opened.
using Holder = std::shared_ptr<void>;

struct LeftInPlace {
    const char* name;
    std::function<Holder(const fs::path&)> apply;
    Access access;
    const char* problem;
};

void PrintTo(const LeftInPlace& c, std::ostream* out) { *out << c.name; }

class LeftInPlaceTest : public SqlitePreferenceStoreTest,
                        public ::testing::WithParamInterface<LeftInPlace> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, LeftInPlaceTest,
    ::testing::Values(
        LeftInPlace{"AnotherProgramsDatabase",
                    [](const fs::path& path) {
                        RawConnection(path).Exec("CREATE TABLE scores (name TEXT, points INTEGER)");
                        return Holder();
                    },
                    Access::Foreign, "not an Overmatch profile"},
        LeftInPlace{"AnotherApplicationId",
                    [](const fs::path& path) {
                        RawConnection(path).Exec(
                            "CREATE TABLE prefs (key TEXT PRIMARY KEY, value ANY); PRAGMA application_id = 7;"
                            "PRAGMA user_version = 1");
                        return Holder();
                    },
                    Access::Foreign, "not an Overmatch profile"},
        LeftInPlace{"AnotherProgramsVersionWithNoTables",
                    [](const fs::path& path) {
                        RawConnection(path).Exec("PRAGMA user_version = 3");
                        return Holder();
                    },
                    Access::Foreign, "not an Overmatch profile"},
        LeftInPlace{"AnotherApplicationIdWithNoTables",
                    [](const fs::path& path) {
                        RawConnection(path).Exec("PRAGMA application_id = 7");
                        return Holder();
                    },
                    Access::Foreign, "not an Overmatch profile"},
        LeftInPlace{"ALaterVersion",
                    [](const fs::path& path) {
                        {
                            Log log;
                            SqlitePreferenceStore(path, log).Write("Cash", 5);
                        }
                        RawConnection(path).Exec("PRAGMA user_version = 2");
                        return Holder();
                    },
                    Access::Foreign, "another version (2)"},
        LeftInPlace{"DirectoryInTheWay",
                    [](const fs::path& path) {
                        fs::create_directories(path);
                        return Holder();
                    },
                    Access::Unavailable, "unable to open"},
        LeftInPlace{"SymlinkLoop",
                    [](const fs::path& path) {
                        fs::create_symlink(path.filename(), path);
                        return Holder();
                    },
                    Access::Unavailable, "unable to open"},
        LeftInPlace{"HeldByAnotherStore",
                    [](const fs::path& path) -> Holder {
                        struct Other {
                            Log log;
                            SqlitePreferenceStore store;
                            explicit Other(const fs::path& p) : store(p, log) {}
                        };
                        auto other = std::make_shared<Other>(path);
                        other->store.Write("Cash", 5);
                        return other;
                    },
                    Access::InUse, "another program is using it"}),
    [](const auto& each) { return std::string(each.param.name); });

// A file that is fine but cannot be used now, or is another program's, is neither moved nor
// changed, and nothing is read from it or written to it.
TEST_P(LeftInPlaceTest, IsNeitherMovedNorChangedAndEveryUseFails) {
    fs::create_directories(path_.parent_path());
    Holder holder = GetParam().apply(path_);
    const std::string before = BytesIfFile(path_);

    {
        SqlitePreferenceStore store(path_, log_, std::chrono::milliseconds(0));
        EXPECT_EQ(store.access(), GetParam().access);
        EXPECT_THAT(store.problem(), ::testing::HasSubstr(GetParam().problem));
        EXPECT_TRUE(store.Read("Cash").Failed());
        EXPECT_FALSE(store.Entries().has_value());
        EXPECT_FALSE(store.Write("Cash", 1));
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_TRUE(store.writeFailed());
    }
    const bool held = holder != nullptr;
    holder.reset();
    EXPECT_FALSE(Present(fs::path(path_) += ".corrupt-1"));
    if (held) {
        // The holder's own writes reach the file as it closes; none of ours did.
        EXPECT_EQ(SqlitePreferenceStore(path_, log_).ReadInt("Cash").value, 5);
    } else {
        EXPECT_TRUE(BytesIfFile(path_) == before);
    }
}

// With too few file descriptors to open the journal, the profile is left where it is.
TEST_F(SqlitePreferenceStoreTest, TooFewFileDescriptorsLeaveTheProfileWhereItIs) {
    SqlitePreferenceStore(path_, log_).Write("Cash", 150);
    const std::string before = ReadFile(path_);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Room for the lock file and the database, not for its journal.
        const int next = dup(0);
        close(next);
        const rlimit limit{static_cast<rlim_t>(next + 2), static_cast<rlim_t>(next + 2)};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
        Log log;
        SqlitePreferenceStore store(path_, log, std::chrono::milliseconds(0));
        _exit(store.access() == Access::Unavailable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(Present(fs::path(path_) += ".corrupt-1"));
    EXPECT_TRUE(ReadFile(path_) == before);
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).ReadInt("Cash").value, 150);
}

// The profile is read once, at opening, and the store owns the file while it is open: what
// happens to the file later (another program emptying it, holding it locked) never reads as 0
// cash or a new player, and a write that fails says so.
TEST_F(SqlitePreferenceStoreTest, AFileThatFailsLaterStillReadsAsThePlayersProfile) {
    SqlitePreferenceStore(path_, log_)
        .Apply({false, {{"TheFirstRun", 3}, {"Cash", 150}, {"IsPlayerNameSet", 3}}});
    SqlitePreferenceStore store(path_, log_, std::chrono::milliseconds(0));
    RawConnection other(path_);
    ASSERT_EQ(other.Exec("DELETE FROM prefs; BEGIN IMMEDIATE"), SQLITE_OK);

    PlayerPrefsManager prefs(store);
    EXPECT_EQ(prefs.TryGetFirstRun(), 3);
    EXPECT_EQ(prefs.GetCash(), 150);
    EXPECT_EQ(prefs.GetIsPlayerNameSet(), 3);
    EXPECT_EQ(store.Entries()->size(), 3u);
    EXPECT_FALSE(store.writeFailed());

    EXPECT_FALSE(store.Write("Cash", 200));
    EXPECT_TRUE(store.writeFailed());
    EXPECT_TRUE(log_.Contains("cannot write 'Cash'"));
    // The run goes on with what the game stored.
    EXPECT_EQ(prefs.GetCash(), 200);
}

// A batch that fails part-way leaves the file as it was; one that succeeds holds every change.
TEST_F(SqlitePreferenceStoreTest, ABatchIsKeptWhollyOrNotAtAll) {
    SqlitePreferenceStore(path_, log_).Write("Cash", 5000);
    ASSERT_EQ(
        RawConnection(path_).Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        SQLITE_OK);
    const PreferenceChanges failing{true, {{"TheFirstRun", 3}, {"Refused", 1}, {"Cash", 100}}};
    const PreferenceChanges passing{true, {{"TheFirstRun", 3}, {"Cash", 100}}};
    {
        SqlitePreferenceStore store(path_, log_);
        EXPECT_FALSE(store.Apply(failing));
        EXPECT_TRUE(store.writeFailed());
    }
    {
        SqlitePreferenceStore store(path_, log_);
        EXPECT_EQ(store.ReadInt("TheFirstRun").status, ReadStatus::Absent);
        EXPECT_EQ(store.ReadInt("Cash").value, 5000);
        EXPECT_TRUE(store.Apply(passing));
    }
    SqlitePreferenceStore store(path_, log_);
    auto entries = store.Entries();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(store.ReadInt("TheFirstRun").value, 3);
    EXPECT_EQ(store.ReadInt("Cash").value, 100);
}

// A profile the user may read but not write is loaded; what the game stores lasts for the run
// and every write says it did not reach the file, which stays as it was.
TEST_F(SqlitePreferenceStoreTest, AReadOnlyProfileIsReadAndItsFileLeftAsItWas) {
    struct Case {
        const char* name;
        mode_t directoryMode, fileMode;
        const char* problem;
    };
    const Case cases[] = {
        {"read-only file", 0777, 0444, "the file is read-only"},
        {"read-only directory", 0555, 0666, "its directory is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.parent_path());
        SqlitePreferenceStore(path_, log_).Apply({false, {{"Cash", 150}, {"PlayerName", "Rook"}}});
        const std::string before = ReadFile(path_);
        ASSERT_EQ(chmod(path_.c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(path_.parent_path().c_str(), c.directoryMode), 0);
        const std::string seen = AsUnprivilegedUser([&] {
            Log log;
            SqlitePreferenceStore store(path_, log);
            const int cash = store.ReadInt("Cash").value;
            const bool written = store.Write("Cash", 40);
            return fmt::format("{} {} {} {} {} {}", static_cast<int>(store.access()), cash,
                               store.ReadString("PlayerName").value, written, store.ReadInt("Cash").value,
                               store.problem());
        });
        chmod(path_.parent_path().c_str(), 0755);
        chmod(path_.c_str(), 0644);
        EXPECT_EQ(seen,
                  fmt::format("{} 150 Rook false 40 {}", static_cast<int>(Access::ReadOnly), c.problem));
        EXPECT_TRUE(ReadFile(path_) == before);
        EXPECT_EQ(SqlitePreferenceStore(path_, log_).ReadInt("Cash").value, 150);
    }
}

// A lock file that cannot be opened where one could be made would let two programs write the
// profile unnoticed: the profile is refused. In a read-only directory nothing can be written
// anyway, and the profile is read without the lock.
TEST_F(SqlitePreferenceStoreTest, ALockFileThatCannotBeOpenedRefusesAWritableProfile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> block;
        mode_t directoryMode;
        Access access;
        const char* problem;
    };
    const Case cases[] = {
        {"a directory in its place", [](const fs::path& lock) { fs::create_directory(lock); }, 0777,
         Access::Unavailable, "lock file"},
        {"another user's file", [](const fs::path& lock) { WriteFile(lock, ""); }, 0777, Access::Unavailable,
         "Permission denied"},
        {"another user's file in a read-only directory", [](const fs::path& lock) { WriteFile(lock, ""); },
         0555, Access::ReadOnly, "its directory is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.parent_path());
        SqlitePreferenceStore(path_, log_).Write("Cash", 150);
        const fs::path lock = fs::path(path_) += ".lock";
        fs::remove_all(lock);
        c.block(lock);
        ASSERT_EQ(chmod(lock.c_str(), 0600), 0);
        ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
        ASSERT_EQ(chmod(path_.parent_path().c_str(), c.directoryMode), 0);
        const std::string before = ReadFile(path_);
        const std::string seen = AsUnprivilegedUser([this] {
            Log log;
            SqlitePreferenceStore store(path_, log);
            const int cash = store.ReadInt("Cash").value;
            const bool written = store.Write("Cash", 40);
            return fmt::format("{} {} {} {}", static_cast<int>(store.access()), cash, written,
                               store.problem());
        });
        chmod(path_.parent_path().c_str(), 0755);
        const bool refused = c.access == Access::Unavailable;
        EXPECT_THAT(seen, ::testing::StartsWith(
                              fmt::format("{} {} false ", static_cast<int>(c.access), refused ? 0 : 150)));
        EXPECT_THAT(seen, ::testing::HasSubstr(c.problem));
        EXPECT_TRUE(ReadFile(path_) == before);
    }
}

// Reading a profile while its file is read-only leaves nothing behind that keeps writes out
// once the file can be written again; and what an older reader did leave (a shared-memory file
// and an empty journal, as read-only as the file was) is cleared away.
TEST_F(SqlitePreferenceStoreTest, AProfileIsWritableAgainOnceItsFileIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> readWhileReadOnly;
    };
    const Case cases[] = {
        {"read by the store",
         [](const fs::path& path) {
             Log log;
             SqlitePreferenceStore store(path, log);
             if (store.ReadInt("Cash").value != 150) _exit(4);
         }},
        {"read by another reader",
         [](const fs::path& path) {
             sqlite3* db = nullptr;
             sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
             sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_.parent_path());
        fs::create_directories(path_.parent_path());
        ASSERT_EQ(chmod(path_.parent_path().c_str(), 0777), 0);
        const fs::path shm = fs::path(path_) += "-shm";
        const std::string seen = AsUnprivilegedUser([this, &c, &shm] {
            {
                Log log;
                SqlitePreferenceStore(path_, log).Write("Cash", 150);
            }
            chmod(path_.c_str(), 0444);
            c.readWhileReadOnly(path_);
            const bool leftShm = Present(shm);
            chmod(path_.c_str(), 0644);
            Log log;
            SqlitePreferenceStore store(path_, log);
            const bool written = store.Write("Cash", 40);
            return fmt::format("{} {} {}", leftShm, static_cast<int>(store.access()), written);
        });
        // Only the other reader leaves files behind; the store clears them.
        const bool other = std::string_view(c.name) == "read by another reader";
        EXPECT_EQ(seen, fmt::format("{} {} true", other, static_cast<int>(Access::ReadWrite)));
        EXPECT_EQ(SqlitePreferenceStore(path_, log_).ReadInt("Cash").value, 40);
    }
}

// A journal that holds changes is the profile's latest state: it is never removed, even when
// the shared-memory file beside it cannot be written.
TEST_F(SqlitePreferenceStoreTest, AJournalWithContentIsNeverRemoved) {
    SqlitePreferenceStore(path_, log_).Write("Cash", 150);
    const fs::path wal = fs::path(path_) += "-wal";
    const fs::path shm = fs::path(path_) += "-shm";
    WriteFile(wal, "changes not yet in the file");
    WriteFile(shm, std::string(32768, '\0'));
    ASSERT_EQ(chmod(shm.c_str(), 0444), 0);
    ASSERT_EQ(chmod(path_.parent_path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
    ASSERT_EQ(chmod(wal.c_str(), 0666), 0);
    const std::string seen = AsUnprivilegedUser([this] {
        Log log;
        SqlitePreferenceStore store(path_, log, std::chrono::milliseconds(0));
        return std::string(log.Contains("cannot be written and is left as it is") ? "left" : "not said");
    });
    EXPECT_EQ(seen, "left");
    EXPECT_EQ(ReadFile(wal), "changes not yet in the file");
    EXPECT_TRUE(Present(shm));
}

// A new profile that cannot be made is blamed on what the person can change.
TEST_F(SqlitePreferenceStoreTest, ANewProfileInAReadOnlyDirectoryNamesTheDirectory) {
    fs::create_directories(path_.parent_path());
    ASSERT_EQ(chmod(path_.parent_path().c_str(), 0555), 0);
    const std::string seen = AsUnprivilegedUser([this] {
        Log log;
        SqlitePreferenceStore store(path_, log);
        return fmt::format("{} {}", static_cast<int>(store.access()), store.problem());
    });
    chmod(path_.parent_path().c_str(), 0755);
    EXPECT_EQ(seen,
              fmt::format("{} it cannot be created: the directory {} cannot be written: Permission denied",
                          static_cast<int>(Access::ReadOnly), path_.parent_path().string()));
    EXPECT_FALSE(Present(path_));
}

}  // namespace
}  // namespace overmatch
