// A bot playing the campaign's levels through the built program: `overmatch autoplay
// --campaign`, one line per level and the count, and its table over guns and difficulties.

#include "ProgramRun.h"
#include "autoplay/ShortFirstLevelPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ShippedContent;
using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Runs the built program's campaign autoplay as a child process and checks its exit status, text
// output and JSON. This helper puts the fixed arguments first and the test's own flags after them,
// and RunOvermatch carries the list out in a temporary directory. The tests then split standard
// output into lines or parse it as JSON. Exit status carries meaning here: 0 for a finished run, 1
// when a chosen level is lost, 2 for flags that are refused.
std::vector<std::string> Campaign(const std::string& content, std::vector<std::string> extra) {
    std::vector<std::string> args{"autoplay", "--campaign", "--content", content};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Drops the line ends, and a final newline adds no empty last element, so the size checks below
// count printed lines exactly.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// No story is named, so level 1 is played in both stories: two level lines and one count line. The
// expected cash is read from the shipped catalogue, so rebalancing the payouts does not break the
// test.
TEST(CampaignAutoplay, EachStorysFirstLevelIsWonAndPaysItsCashTheSameForTheSameSeed) {
    TempDirectory dir;
    const nlohmann::json catalogue = test::ShippedJson("catalogue.json");
    const test::ProgramRun run =
        RunOvermatch(dir, Campaign(ShippedContent(), {"--level", "1", "--seed", "4"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Exactly one digit follows the point. MatchesRegex must match the whole line, so 41.25 would
    // fail.
    const std::string number = "[0-9]+\\.[0-9]";
    // The health pattern starts with 1 to 9, so a win reported with health 0 does not pass.
    EXPECT_THAT(lines[0], MatchesRegex("story 1 level 1: won, " + number + " game seconds, cash " +
                                       std::to_string(catalogue["levelCash_StoryOne"][0].get<int>()) +
                                       ", health [1-9][0-9]*"));
    EXPECT_THAT(lines[1], MatchesRegex("story 2 level 1: won, " + number + " game seconds, cash " +
                                       std::to_string(catalogue["levelCash_StoryTwo"][0].get<int>()) +
                                       ", health [1-9][0-9]*"));
    EXPECT_EQ(lines[2], "2 of 2 levels won on medium");
    // A second run with the same seed must repeat the output byte for byte, game seconds and
    // health included.
    EXPECT_EQ(RunOvermatch(dir, Campaign(ShippedContent(), {"--level", "1", "--seed", "4"})).out, run.out);
}

// A pack whose first level gives the player five seconds: no one clears it in time.
TEST(CampaignAutoplay, ALevelNotWonIsReportedWithItsCauseAndFailsTheRun) {
    TempDirectory dir;
    const std::filesystem::path pack = dir / "content";
    ASSERT_TRUE(test::CopyWithShortFirstLevel(pack, 5));

    // One story and one level are chosen, so the count line speaks of 1 level and this loss alone
    // decides the exit status.
    const test::ProgramRun run = RunOvermatch(dir, Campaign(pack.string(), {"--story", "1", "--level", "1"}));
    EXPECT_EQ(run.status, 1) << run.err;
    // The player still has health, which tells running out of time apart from being killed, and a
    // lost level pays nothing.
    EXPECT_THAT(run.out, MatchesRegex("story 1 level 1: lost \\(the time ran out\\), [0-9.]+ game seconds, "
                                      "cash 0, health [1-9][0-9]*\n0 of 1 levels won on medium\n"));

    const test::ProgramRun json =
        RunOvermatch(dir, Campaign(pack.string(), {"--story", "1", "--level", "1", "--json"}));
    EXPECT_EQ(json.status, 1);
    const std::vector<std::string> lines = Lines(json.out);
    ASSERT_EQ(lines.size(), 2u) << json.out;
    const nlohmann::json level = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(level["won"], false);
    EXPECT_EQ(level["lost"], "the time ran out");
    EXPECT_EQ(level["cash"], 0);
    // The bound is loose on purpose of the check: the level allows five seconds, and the total may
    // exceed that a little but must stay well under a normal play.
    EXPECT_LT(level["gameSeconds"].get<double>(), 15);
    // In the closing line "won" is a number of levels, while in a level's line it is true or
    // false.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["won"], 0);
}

TEST(CampaignAutoplay, TheTableHasEveryGunOnEveryDifficultyAndThePistolWinsTheFirstLevelOnEasy) {
    TempDirectory dir;
    const test::ProgramRun run = RunOvermatch(
        dir,
        Campaign(ShippedContent(), {"--table", "--story", "1", "--level", "1", "--seeds", "1", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json table = nlohmann::json::parse(run.out);
    EXPECT_EQ(table["seeds"], 1);
    std::set<std::string> guns, difficulties;
    // With one seed each cell holds a single play. The names go into sets, which swallow repeats,
    // so the number of cells is checked separately: 4 guns times 4 difficulties gives 16.
    for (const nlohmann::json& cell : table["cells"]) {
        guns.insert(cell["gunName"].get<std::string>());
        difficulties.insert(cell["difficulty"].get<std::string>());
        EXPECT_EQ(cell["plays"], 1);
        // Gun 0 on easy is the one result held to a win. Other cells may be lost without failing
        // the test, and the table run must still exit with 0.
        if (cell["gun"] == 0 && cell["difficulty"] == "easy") {
            EXPECT_EQ(cell["won"], 1);
        }
    }
    EXPECT_EQ(table["cells"].size(), 16u);
    EXPECT_EQ(guns,
              (std::set<std::string>{"Pistol", "Assault Rifle", "Light Machine Gun", "Anti-Materiel Rifle"}));
    EXPECT_EQ(difficulties, (std::set<std::string>{"easy", "medium", "hard", "impossible"}));

    // The same table without --json is printed as rows with one column for each difficulty.
    const test::ProgramRun text = RunOvermatch(
        dir, Campaign(ShippedContent(), {"--table", "--story", "1", "--level", "1", "--seeds", "1"}));
    EXPECT_THAT(text.out, HasSubstr("| story | level | gun | easy | medium | hard | impossible |\n"));
    // 1/1 is the wins out of the plays, here with one seed. The comma shows that more follows in
    // the same cell.
    EXPECT_THAT(text.out, HasSubstr("\n| 1 | 1 | Pistol | 1/1, "));
}

TEST(CampaignAutoplay, RefusesFlagsItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The numbers lie just outside their ranges: 3 for two stories, 19 for eighteen levels, 0 for
    // seeds that start at 1. Two seeds are within range, and are refused because --table is
    // absent.
    const Case cases[] = {
        {{"--campaign", "--story", "3"}, "--story \"3\" is not a number from 1 to 2"},
        {{"--campaign", "--level", "19"}, "--level \"19\" is not a number from 1 to 18"},
        {{"--campaign", "--seeds", "0"}, "--seeds \"0\" is not a number from 1 to 1000"},
        {{"--campaign", "--seeds", "2"}, "--seeds goes with --table"},
        {{"--campaign", "--difficulty", "brutal"}, "--difficulty \"brutal\" is not a difficulty"},
        {{"--campaign", "--match", "PvP_Desert"}, "autoplay takes --match or --campaign, not both"},
        {{"--match", "PvP_Desert", "--table"},
         "--story, --level, --difficulty, --table and --seeds go with --campaign"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempDirectory dir;
        std::vector<std::string> args{"autoplay", "--content", ShippedContent()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramRun run = RunOvermatch(dir, args);
        // Status 2 marks a refused command line, distinct from the 1 of a lost level, and nothing
        // may have reached standard output.
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr(c.error));
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace overmatch
