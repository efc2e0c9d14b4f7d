// The SQLite store and the files' rights: a read-only profile is read and left as it was, a lock
// file that cannot be opened refuses a writable profile, and what a reader of a read-only file
// left behind is cleared away, unless a journal holds changes.

#include "SqliteStoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace overmatch {
namespace {

namespace fs = std::filesystem;
using Access = SqlitePreferenceStore::Access;
using test::SqlitePreferenceStoreTest;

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
        // Only the superuser can give a file away; for anyone else a file of their own that its
        // owner may not open stands for another user's.
        const bool standIn = geteuid() != 0 && fs::is_regular_file(lock);
        ASSERT_EQ(chmod(lock.c_str(), standIn ? 0000 : 0600), 0);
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

}  // namespace
}  // namespace overmatch
