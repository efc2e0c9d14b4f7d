// Bots playing whole team-battle matches on the shipped maps: `overmatch autoplay --match`,
// with a bot in the player's place, on every map and size; and a 5v5 that the computer's teams
// play to its end under `play` while the player stands by.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ShippedContent;
using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

// The caller's options go after the common ones, so a test passes just what it varies. The profile
// path sits inside the run's own temporary directory, under the name the tests look for
// afterwards.
std::vector<std::string> Autoplay(const TempDirectory& dir, std::vector<std::string> extra) {
    std::vector<std::string> args{"autoplay", "--profile", (dir / "profile.db").string(), "--content",
                                  ShippedContent()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Parameters are the scene and the match size, in that order. The fixture holds no state, since
// the test body makes a new directory for every seed.
class AutoplayMatch : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(AutoplayMatch, EndsWithAResultForEverySeed) {
    const auto& [scene, type] = GetParam();
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        // A fresh directory for each seed, so the check for the profile at the end speaks for this
        // run alone.
        TempDirectory dir;
        const test::ProgramRun run =
            RunOvermatch(dir, Autoplay(dir, {"--match", scene, "--type", type, "--seed", seed, "--json"}));
        // Stops before the parse, which would throw on output that is not JSON. A failure here
        // also skips the seeds that follow.
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json summary = nlohmann::json::parse(run.out);
        EXPECT_EQ(summary["scene"], scene);
        EXPECT_EQ(summary["matchType"], type);
        const int anti = summary["kills"]["anti"];
        const int terror = summary["kills"]["terror"];
        // The kill target is read off the result instead of being fixed here, so the test holds
        // whatever a map's target is. With 10 kills to 7 the target is 10 and 10 > 7 passes; a 10
        // to 10 draw fails.
        const int target = std::max(anti, terror);
        EXPECT_GT(target, std::min(anti, terror)) << "one team reached the target first";
        // The winner named must agree with the kill counts of the same summary, so the two cannot
        // drift apart.
        EXPECT_EQ(summary["winner"], anti > terror ? "anti" : "terror");
        EXPECT_LT(summary["gameSeconds"].get<double>(), 600) << "within a few minutes";
        EXPECT_FALSE(std::filesystem::exists(dir / "profile.db")) << "the player's profile is never written";
    }
}

// Two maps by four sizes make 8 tests, and with three seeds in each, 24 matches.
INSTANTIATE_TEST_SUITE_P(ShippedMaps, AutoplayMatch,
                         ::testing::Combine(::testing::Values("PvP_Desert", "PvP_Harbour"),
                                            ::testing::Values("2v2", "3v3", "4v4", "5v5")),
                         [](const auto& param) {
                             // GoogleTest wants unique names of letters, digits and underscores.
                             // The first digit is enough to tell the sizes apart: "PvP_Desert"
                             // with "2v2" becomes "PvP_Desert_2".
                             return std::get<0>(param.param) + "_" + std::get<1>(param.param).substr(0, 1);
                         });

TEST(AutoplayTest, TheSideAskedForIsThePlayersAndTheSummaryLineNamesTheWinner) {
    // Each side is played twice with the same seed, once for the JSON summary, which carries the
    // player's side, and once for the plain line.
    for (const auto& [side, name] : {std::pair{"anti", "anti"}, std::pair{"terror", "terror"}}) {
        TempDirectory dir;
        const test::ProgramRun json = RunOvermatch(
            dir, Autoplay(dir, {"--match", "PvP_Desert", "--side", side, "--seed", "5", "--json"}));
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(nlohmann::json::parse(json.out)["playerSide"], name);
        const test::ProgramRun text =
            RunOvermatch(dir, Autoplay(dir, {"--match", "PvP_Desert", "--side", side, "--seed", "5"}));
        ASSERT_EQ(text.status, 0) << text.err;
        // No --type is passed, so "2v2" here also pins the size a match gets by default.
        EXPECT_THAT(text.out, HasSubstr("PvP_Desert 2v2: "));
        EXPECT_THAT(text.out, HasSubstr(" won ("));
        EXPECT_THAT(text.out, HasSubstr("; kills: anti-terrorists "));
        EXPECT_THAT(text.out, HasSubstr(" game seconds, "));
    }
}

// In these cases a scene name that cannot be played ends with status 1, and an option value that
// is out of range or unknown ends with status 2.
TEST(AutoplayTest, RefusesWhatIsNoMatchToPlay) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"--match", "Nowhere"}, 1, "--match \"Nowhere\" is not in the build list"},
        {{"--match", "Menus"}, 1, "\"Menus\" is not a match scene: it has no match manager"},
        {{"--match", "PvP_Desert", "--type", "6v6"}, 2, "--type \"6v6\" is not a match size"},
        {{"--match", "PvP_Desert", "--side", "blue"},
         2,
         "--side \"blue\" is not a side: expected anti or terror"},
        {{"--sessions", "0"}, 2, "--sessions \"0\" is not a whole number of at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempDirectory dir;
        const test::ProgramRun run = RunOvermatch(dir, Autoplay(dir, c.args));
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, HasSubstr(c.error));
        // The message goes to the error stream alone, so a reader of the output never takes a
        // refusal for a summary.
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(MatchPlayTest, TheComputersTeamsPlayA5v5ToOneResult) {
    // The player stands by; both computer teams fight until one reaches the kill target, which
    // one the seed decides. The pause control goes at the decision and the result shows 5 s
    // later; the result slows the clock to a crawl, so the clock is set back to full speed for
    // 6 more seconds in which a second result would come.
    TempDirectory dir;
    const std::filesystem::path profile = dir / "profile.db";
    test::SetProfileValues(dir, profile, {{"Mode", "int", "2"}});
    // The first `until` has to see the pause control appear. Without it the second would be met at
    // once if the control were still inactive when the match scene opens.
    const test::ProgramRun run =
        test::PlayShipped(dir, profile, dir / "match.txt",
                          "until Canvas/Controls/Pause active within 20\n"
                          "until Canvas/Controls/Pause inactive within 600\n"
                          "wait 5.5\n"
                          "timescale 1\n"
                          "wait 6\n"
                          "active Canvas/Victory\n"
                          "active Canvas/Defeat\n",
                          {"--scene", "PvP_Desert", "--match-type", "5v5", "--seed", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last two lines answer for the victory and the defeat screens.
    std::istringstream lines(run.out);
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    // Guards the index below: with fewer than two lines, size() - 2 would wrap round to a huge
    // unsigned number.
    ASSERT_GE(answers.size(), 2u) << run.out;
    const std::string victory = answers[answers.size() - 2];
    const std::string defeat = answers.back();
    // With both screens active, or neither, `won` and `lost` are both false and the assertion
    // below fails.
    const bool won = victory == "active" && defeat == "inactive";
    const bool lost = victory == "inactive" && defeat == "active";
    ASSERT_TRUE(won || lost) << "exactly one result screen came:\n" << run.out;
    const std::string shown = test::ShownProfile(dir, profile);
    if (won) {
        EXPECT_THAT(shown, HasSubstr("PvPCounter int 1\n")) << "one win counted";
        // The line break closes the number, so 3000 would not match, and a second payment would
        // show as 600.
        EXPECT_THAT(shown, HasSubstr("Cash int 300\n")) << "paid once";
    } else {
        // There is no line break in these two patterns, so they also rule out longer numbers that
        // begin the same way, such as 10 wins or 3000 cash.
        EXPECT_THAT(shown, Not(HasSubstr("PvPCounter int 1"))) << "a defeat counts no win";
        EXPECT_THAT(shown, Not(HasSubstr("Cash int 300"))) << "a defeat pays nothing";
    }
}

}  // namespace
}  // namespace overmatch
