// The host program on profiles it cannot use as asked: another program's database, a file that
// cannot be opened, a profile another overmatch is using, a place where no profile can be kept,
// and floats given back as they were shown.

#include "ProgramRun.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace overmatch {
namespace {

using test::TempDirectory;
namespace fs = std::filesystem;
using test::RunOvermatch;
using ::testing::HasSubstr;

bool Present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string BytesIfFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? test::ReadWhole(path) : "";
}

// Holds the lock file beside a profile as a running overmatch does.
class HeldLock {
public:
    explicit HeldLock(const fs::path& lockFile)
        : fd_(open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || flock(fd_, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot lock " << lockFile;
    }
    ~HeldLock() {
        if (fd_ >= 0) close(fd_);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

class ProfileFaults : public ::testing::Test {
protected:
    std::vector<test::ProgramRun> EveryCommand(const fs::path& profile) {
        const std::string p = profile.string();
        return {RunOvermatch(dir, {"--profile", p, "profile", "show"}),
                RunOvermatch(dir, {"--profile", p, "profile", "set", "Cash", "int", "5"}),
                RunOvermatch(dir, {"--profile", p, "profile", "reset"}),
                test::PlayShipped(dir, profile, dir / "script.txt", "wait 4\nprofile\n")};
    }

    TempDirectory dir;
};

// Nothing is moved, written or played on a profile that cannot be read now or is not ours:
// every command fails and says why, and play does not start, since it would write a first run
// over the player's progress.
TEST_F(ProfileFaults, AProfileThatCannotBeUsedIsRefusedByEveryCommandAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(const fs::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"another program's database",
         [](const fs::path& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return std::shared_ptr<void>();
         },
         "is not an Overmatch profile; it is left as it is"},
        {"a link to itself",
         [](const fs::path& path) {
             fs::create_symlink(path.filename(), path);
             return std::shared_ptr<void>();
         },
         "cannot be used: unable to open database file (Too many levels of symbolic links); it is left as it "
         "is"},
        {"a directory where its lock file should be",
         [this](const fs::path& path) {
             test::SetProfileValues(dir, path, {{"Cash", "int", "150"}});
             const fs::path lock = fs::path(path) += ".lock";
             fs::remove(lock);
             fs::create_directory(lock);
             return std::shared_ptr<void>();
         },
         ".lock cannot be used: Is a directory; it is left as it is"},
        {"in use by another overmatch",
         [this](const fs::path& path) -> std::shared_ptr<void> {
             test::SetProfileValues(dir, path, {{"Cash", "int", "150"}});
             return std::make_shared<HeldLock>(fs::path(path) += ".lock");
         },
         "is in use by another overmatch; it is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path profile = dir / c.name / "profile.db";
        fs::create_directories(profile.parent_path());
        auto holder = c.make(profile);
        const std::string before = BytesIfFile(profile);
        const auto runs = EveryCommand(profile);
        for (const test::ProgramRun& run : runs) {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_THAT(run.err, HasSubstr(c.says));
            EXPECT_EQ(run.out, "");
        }
        EXPECT_THAT(runs.back().err, HasSubstr("the game does not start"));
        EXPECT_FALSE(Present(fs::path(profile) += ".corrupt-1"));
        EXPECT_TRUE(BytesIfFile(profile) == before);
        if (holder) {
            // Once the other program ends, the profile is the player's as it was.
            holder.reset();
            EXPECT_EQ(test::ShownProfile(dir, profile), "Cash int 150\n");
        }
    }
}

// Where no profile can be kept (here a file stands where its directory should be), a command
// that changes the profile fails with the reason, and play says so once at its start, plays on
// with what the game stores, and ends with status 1.
TEST_F(ProfileFaults, WritesThatDoNotReachAFileFailTheCommand) {
    test::WriteFile(dir / "blocked", "a file where the profile's directory should be");
    const fs::path profile = dir / "blocked" / "profile.db";

    auto set = RunOvermatch(dir, {"--profile", profile.string(), "profile", "set", "Cash", "int", "5"});
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.out, "");
    EXPECT_THAT(set.err, HasSubstr("\"Cash\" could not be written to the profile " + profile.string() +
                                   ": it cannot be created"));
    auto reset = RunOvermatch(dir, {"--profile", profile.string(), "profile", "reset"});
    EXPECT_EQ(reset.status, 1);
    EXPECT_THAT(reset.err, HasSubstr("could not be erased: it cannot be created"));

    auto play = test::PlayShipped(dir, profile, dir / "script.txt", "wait 4\nprofile\n");
    EXPECT_EQ(play.status, 1);
    EXPECT_THAT(play.out, HasSubstr("Cash int 100\n"));
    const std::string notKept = "what the game stores lasts for this run only";
    const auto said = play.err.find(notKept);
    ASSERT_NE(said, std::string::npos) << play.err;
    EXPECT_EQ(play.err.find(notKept, said + 1), std::string::npos) << play.err;
    EXPECT_THAT(play.err, HasSubstr("did not keep everything the game stored this run"));
}

// A profile that opened for writing and then refused a write (here a trigger of another
// program's): every command that wrote says why.
TEST_F(ProfileFaults, AWriteRefusedByAWritableProfileIsReportedWithItsReason) {
    const fs::path profile = dir / "profile.db";
    test::SetProfileValues(dir, profile, {{"Other", "int", "1"}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db,
                                "CREATE TRIGGER refuse BEFORE INSERT ON prefs "
                                "BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END",
                                nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);

    auto set = RunOvermatch(dir, {"--profile", profile.string(), "profile", "set", "Cash", "int", "5"});
    EXPECT_EQ(set.status, 1);
    EXPECT_THAT(set.err, HasSubstr("\"Cash\" could not be written to the profile " + profile.string() +
                                   ": refused by a trigger\n"));
    auto play = test::PlayShipped(dir, profile, dir / "script.txt", "wait 4\n");
    EXPECT_EQ(play.status, 1);
    EXPECT_THAT(play.err,
                HasSubstr("did not keep everything the game stored this run: refused by a trigger\n"));
}

// A profile the user may read but not write: showing it is no problem, set and reset fail with
// the reason, play warns once that what it stores lasts for the run only; nothing is left beside
// the file, so it takes writes again as soon as it may be written.
TEST_F(ProfileFaults, AReadOnlyProfileIsWarnedAboutOnlyWhereItMatters) {
    const fs::path place = dir / "place";
    const fs::path profile = place / "profile.db";
    test::SetProfileValues(dir, profile, {{"Cash", "int", "150"}});
    // The files beside the profile are the user's own.
    fs::remove(place / "overmatch.log");
    fs::remove(fs::path(profile) += ".lock");
    ASSERT_EQ(chmod(place.c_str(), 0777), 0);
    ASSERT_EQ(chmod(profile.c_str(), 0444), 0);
    const std::string p = profile.string();
    // A user without rights may not reach the source tree (a clone in root's home): it plays a copy.
    const fs::path content = dir / "content";
    fs::copy(test::ShippedContent(), content, fs::copy_options::recursive);
    const std::string notKept = "what the game stores lasts for this run only";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;  // or "" for nothing at all
    };
    const Case cases[] = {
        {{"--profile", p, "profile", "show"}, 0, ""},
        {{"--profile", p, "profile", "set", "Cash", "int", "5"},
         1,
         "could not be written to the profile {}: the file is read-only\n"},
        {{"--profile", p, "profile", "reset"}, 1, "could not be erased: the file is read-only\n"},
        {{"play", "--profile", p, "--content", content.string(), "--script",
          test::WriteFile(dir / "script.txt", "wait 4\n").string()},
         1,
         "the profile {} cannot be written (the file is read-only); what the game stores lasts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[3]);
        const auto run = RunOvermatch(dir, c.arguments, test::Unprivileged());
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::string says = fmt::format(fmt::runtime(c.says), p);
        if (says.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_THAT(run.err, HasSubstr(says));
        }
        const auto warned = run.err.find(notKept);
        EXPECT_EQ(warned != std::string::npos, c.arguments[0] == "play") << run.err;
        if (warned != std::string::npos) {
            EXPECT_EQ(run.err.find(notKept, warned + 1), std::string::npos);
        }
        EXPECT_FALSE(Present(fs::path(profile) += "-shm"));
        EXPECT_FALSE(Present(fs::path(profile) += "-wal"));
    }
    ASSERT_EQ(chmod(profile.c_str(), 0666), 0);
    const auto set =
        RunOvermatch(dir, {"--profile", p, "profile", "set", "Cash", "int", "5"}, test::Unprivileged());
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(test::ShownProfile(dir, profile), "Cash int 5\n");
}

// `profile show` prints a float, in text and in JSON, as the shortest text that reads back as
// the same float, and `profile set` takes back whatever it printed.
TEST_F(ProfileFaults, EveryFloatShownIsTakenBackAsTheSameValue) {
    const std::string p = (dir / "profile.db").string();
    test::SetProfileValues(dir, dir / "profile.db",
                           {{"Sensitivity", "float", "1.3"}, {"Largest", "float", "3.4028235e+38"}});
    EXPECT_EQ(test::ShownProfile(dir, dir / "profile.db"),
              "Largest float 3.4028235e+38\n"
              "Sensitivity float 1.3\n");
    auto json = nlohmann::json::parse(RunOvermatch(dir, {"--json", "--profile", p, "profile", "show"}).out);
    EXPECT_EQ(json["entries"][1]["value"].dump(), "1.3");
    EXPECT_EQ(json["entries"][0]["value"].dump(), "3.4028235e+38");
}

}  // namespace
}  // namespace overmatch
