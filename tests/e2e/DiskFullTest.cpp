// The host program when the disk fills under it: every file may grow only to a limit (a write
// past it fails as on a full disk). The error is said, the game plays on, nothing is shown as
// stored that the file did not take, and the next start finds the last values it took.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::TempDirectory;
using ::testing::HasSubstr;

// Room for the profile, its journal's shared memory (32 KiB) and a few frames of its journal,
// and no more.
constexpr long long kRoom = 33'000;

class DiskFull : public ::testing::Test {
protected:
    TempDirectory dir;
    const std::filesystem::path profile = dir / "profile.db";
    const std::string p = profile.string();
};

// A set that the disk cannot take fails with the reason and leaves the profile as it was; a set
// that fits goes through on the same full disk.
TEST_F(DiskFull, ASetThatDoesNotFitFailsAndTheProfileKeepsItsLastValues) {
    test::SetProfileValues(dir, profile, {{"Cash", "int", "100"}});
    const std::string name(60'000, 'x');

    const auto big = RunOvermatch(dir, {"--profile", p, "profile", "set", "PlayerName", "string", name},
                                  test::WithFileSizeLimit(kRoom));
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.out, "");
    EXPECT_THAT(big.err, HasSubstr("\"PlayerName\" could not be written to the profile " + p + ": "));
    EXPECT_EQ(test::ShownProfile(dir, profile), "Cash int 100\n");

    const auto small = RunOvermatch(dir, {"--profile", p, "profile", "set", "Cash", "int", "250"},
                                    test::WithFileSizeLimit(kRoom));
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_EQ(small.out, "Cash int 250\n");
    EXPECT_EQ(test::ShownProfile(dir, profile), "Cash int 250\n");
}

// Settings changed frame after frame fill the journal, and the file refuses some of the frames'
// commits. The player is told each time it starts refusing and each time it takes the held writes
// again; every profile the game shows after a refused commit says that it is not all stored; the
// script plays to its end; and the next start finds the profile of the last commit that got
// through: the one shown last, or, when the last flush failed too, the last one shown as stored.
TEST_F(DiskFull, PlayGoesOnThroughAFullDiskAndTheNextStartFindsTheLastValuesKept) {
    // One commit between two profiles shown: the frame after each change. The JSON answers are
    // kept within the limit, which holds for standard output as well.
    std::string script = "wait 4\ntap Canvas/Home/Settings\nwait 1\nprofile\n";
    constexpr int kToggles = 16;
    for (int i = 0; i < kToggles; ++i)
        script +=
            std::string("toggle Canvas/Settings/Sound ") + (i % 2 ? "on" : "off") + "\nframes 1\nprofile\n";
    const auto run = RunOvermatch(dir,
                                  {"--json", "play", "--profile", p, "--content", test::ShippedContent(),
                                   "--script", test::WriteFile(dir / "settings.txt", script).string()},
                                  test::WithFileSizeLimit(kRoom));

    std::vector<nlohmann::json> shown;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        auto answer = nlohmann::json::parse(line);
        if (answer["command"] == "profile") shown.push_back(std::move(answer));
    }
    ASSERT_EQ(shown.size(), kToggles + 1u) << run.err;
    const auto lastKept = std::find_if(shown.rbegin(), shown.rend(),
                                       [](const nlohmann::json& a) { return !a.contains("unkept"); });
    ASSERT_NE(lastKept, shown.rend());
    const auto refused = std::count_if(shown.begin(), shown.end(),
                                       [](const nlohmann::json& a) { return a.value("unkept", false); });
    ASSERT_GT(refused, 0) << "the disk never filled";

    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) ++n;
        return n;
    };
    const std::size_t refusals =
        count("overmatch: warning: the profile " + p + " does not take what the game stores now: ");
    const std::size_t recoveries =
        count("overmatch: the profile " + p + " takes what the game stores again\n");
    const bool endsUnkept = count("did not keep everything the game stored this run: ") == 1;
    EXPECT_GE(refusals, 1u);
    EXPECT_EQ(refusals, recoveries + (endsUnkept ? 1 : 0)) << run.err;
    EXPECT_EQ(run.status, endsUnkept ? 1 : 0) << run.err;

    const auto reopened = RunOvermatch(dir, {"--json", "--profile", p, "profile", "show"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(nlohmann::json::parse(reopened.out)["entries"],
              endsUnkept ? (*lastKept)["entries"] : shown.back()["entries"]);
    EXPECT_THAT(test::ReadWhole(dir / "overmatch.log"), HasSubstr("cannot write 'AmbientSound'"));
}

}  // namespace
}  // namespace overmatch
