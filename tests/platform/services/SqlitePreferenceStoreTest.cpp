// The SQLite store's values: what is written survives reopening and a killed process, what the
// file holds beyond the game's types reads as absent, and a batch is kept whole or not at all.

#include "SqliteStoreFixture.h"

#include "RawConnection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "profile/PlayerPrefsManager.h"

namespace overmatch {
namespace {

namespace fs = std::filesystem;
using Access = SqlitePreferenceStore::Access;
using test::RawConnection;
using test::SqlitePreferenceStoreTest;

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

// Every set is on disk when it returns, and a store that defers its commits has every set on
// disk once the flush after it returns: a process killed in the middle of a burst of sets loses
// none that it had reported.
TEST_F(SqlitePreferenceStoreTest, SetsThatReturnedSurviveTheProcessBeingKilled) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "sets flushed in bursts of ten" : "each set committed");
        fs::remove_all(path_.parent_path());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeFds[0]);
            Log log;
            SqlitePreferenceStore store(path_, log);
            store.DeferCommits(deferred);
            for (int i = 0; i < 1'000'000; ++i) {
                if (!store.Write(fmt::format("Burst{}", i), i) || !store.Write("Last", i)) _exit(1);
                if (deferred && i % 10 != 9) continue;
                if (!store.Flush()) _exit(3);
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
        for (int i = 0; i <= reported.back(); ++i)
            EXPECT_EQ(store.ReadInt(fmt::format("Burst{}", i)).value, i);
        EXPECT_GE(store.ReadInt("Last").value, reported.back());
        EXPECT_TRUE(log_.Lines().empty());
    }
}

// A deferring store keeps each write in memory at once and commits everything written since the
// last flush in one transaction: a burst of a hundred writes, an erase among them included, is
// one commit, and the file holds nothing of it until then. What is still held when the store
// closes is flushed then.
TEST_F(SqlitePreferenceStoreTest, ADeferringStoreCommitsWhatEachFlushHoldsAsOneTransaction) {
    SqlitePreferenceStore(path_, log_).Apply({false, {{"Cash", 5000}, {"PlayerName", "Agent"}}});
    {
        SqlitePreferenceStore store(path_, log_);
        store.DeferCommits(true);
        EXPECT_TRUE(store.DeleteAll());
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(store.Write("Cash", i));
        EXPECT_TRUE(store.Write("Sensitivity", 1.3f));
        EXPECT_EQ(store.ReadInt("Cash").value, 99);
        EXPECT_EQ(store.ReadString("PlayerName").status, ReadStatus::Absent);
        EXPECT_EQ(store.commits(), 0u);
        EXPECT_EQ(RawConnection(path_).Int("SELECT COUNT(*) FROM prefs"), 2) << "nothing before the flush";

        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.commits(), 1u);
        EXPECT_TRUE(store.Flush()) << "nothing left to commit";
        EXPECT_EQ(store.commits(), 1u);
        EXPECT_EQ(RawConnection(path_).Int("SELECT COUNT(*) FROM prefs"), 2);
        EXPECT_EQ(RawConnection(path_).Int("SELECT value FROM prefs WHERE key = 'Cash'"), 99);

        EXPECT_TRUE(store.Write("PlayerName", "Rookie"));
    }
    SqlitePreferenceStore store(path_, log_);
    auto entries = store.Entries();
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->size(), 3u);
    EXPECT_EQ(store.ReadInt("Cash").value, 99);
    EXPECT_EQ(store.ReadFloat("Sensitivity").value, 1.3f);
    EXPECT_EQ(store.ReadString("PlayerName").value, "Rookie");
    store.DeferCommits(true);
    store.Write("Cash", 7);
    store.DeferCommits(false);
    EXPECT_EQ(store.commits(), 1u) << "ending the deferral flushes";
    EXPECT_EQ(RawConnection(path_).Int("SELECT value FROM prefs WHERE key = 'Cash'"), 7);
    EXPECT_TRUE(log_.Lines().empty());
}

// A deferred write is accepted before the file is touched, so a commit that then fails is the
// flush's to report; the run goes on with what the game stored.
TEST_F(SqlitePreferenceStoreTest, AFlushThatCannotCommitSaysSoAndTheNextFlushStoresItsValues) {
    SqlitePreferenceStore(path_, log_).Write("Cash", 150);
    SqlitePreferenceStore store(path_, log_, std::chrono::milliseconds(0));
    store.DeferCommits(true);
    RawConnection other(path_);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    EXPECT_TRUE(store.Write("Cash", 200));
    EXPECT_FALSE(store.writeFailed());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.writeFailed());
    EXPECT_FALSE(store.writeProblem().empty());
    EXPECT_TRUE(log_.Contains("cannot write 'Cash'"));
    EXPECT_EQ(store.ReadInt("Cash").value, 200);
    EXPECT_EQ(store.commits(), 0u);

    // Once the file is free again the next flush stores what the failed one kept back.
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.writeFailed());
    EXPECT_EQ(other.Int("SELECT value FROM prefs WHERE key = 'Cash'"), 200);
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

}  // namespace
}  // namespace overmatch
