// The SQLite store on a file it cannot use as it is: a damaged file is moved aside and a new
// profile begun; a busy file, another program's database or a place where no profile can be made
// is left as it is, and every use says it failed.

#include "SqliteStoreFixture.h"

#include "RawConnection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

namespace overmatch {
namespace {

namespace fs = std::filesystem;
using Access = SqlitePreferenceStore::Access;
using test::RawConnection;
using test::SqlitePreferenceStoreTest;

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
                                 SqlitePreferenceStoreTest::WriteFile(
                                     path, "this is not a database, only some bytes that happen to be here");
                                 // A journal left by the damaged file must go with it, not be replayed into
                                 // the new one.
                                 fs::path wal = path;
                                 SqlitePreferenceStoreTest::WriteFile(wal += "-wal", "stale journal");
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
