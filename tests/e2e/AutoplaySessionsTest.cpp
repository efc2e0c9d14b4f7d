// Whole-game autoplay sessions through the built program, kept short with --steps: sessions
// pass and replay byte for byte with their seed, the report's files are written, and a fault
// in a content pack (a level that pays more than the catalogue says, a difficulty screen that
// stores another choice than the one tapped) ends the session with exit status 1, the step, the
// rule and a reproduction line that replays the same bytes.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::TempDirectory;
using ::testing::HasSubstr;

// The subcommand and content directory come first and the caller's options after them, so the same
// helper serves the shipped content and an altered copy.
std::vector<std::string> Autoplay(const std::string& content, std::vector<std::string> extra) {
    std::vector<std::string> args{"autoplay", "--content", content};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// The words of a reproduction line after the program's name.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splits at white space and knows no quoting, so no argument in the line, the content path
    // included, may contain a space.
    for (std::string word; in >> word;) words.push_back(word);
    // Drops the program's name, which RunOvermatch does not take among its arguments. The line
    // must hold at least one word, since erasing from an empty vector is undefined.
    words.erase(words.begin());
    return words;
}

TEST(AutoplaySessions, ShortSessionsPassReplayByteForByteAndWriteTheReport) {
    TempDirectory dir;
    const std::vector<std::string> args =
        Autoplay(test::ShippedContent(), {"--sessions", "2", "--jobs", "2", "--steps", "4", "--seed", "11"});
    // The report option goes into a copy, so the second run uses the plain arguments and its equal
    // output also shows that writing a report changes nothing in what is printed.
    std::vector<std::string> reported = args;
    reported.insert(reported.end(), {"--report", (dir / "report").string()});
    const test::ProgramRun first = RunOvermatch(dir, reported);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.out, HasSubstr("session 0 (seed 11): 4 of 4 steps, 1 of 1 levels won on medium"));
    EXPECT_THAT(first.out, HasSubstr("2 sessions: 2 passed, 0 violations, 0 could not go on"));
    // Two sessions that each play level 1 once make two attempts and two wins. The spaces are part
    // of the comparison, so a change to the table's column widths fails here.
    EXPECT_THAT(first.out,
                HasSubstr("story 1 level 1               2         2     2      100%    -   100%"));
    const test::ProgramRun again = RunOvermatch(dir, args);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, first.out);

    const nlohmann::json report = nlohmann::json::parse(test::ReadWhole(dir / "report" / "report.json"));
    EXPECT_EQ(report["levels"][0]["level"], "story 1 level 1");
    // The report file stores the rate as a fraction, 1.0, where the printed table says 100%.
    EXPECT_EQ(report["levels"][0]["winRate"], 1.0);
    EXPECT_EQ(report["levels"][0]["byDifficulty"]["medium"]["attempts"], 2);
    EXPECT_EQ(report["sessions"].size(), 2u);
    EXPECT_EQ(report["sessions"][0]["cash"].size(), 4u);
    EXPECT_THAT(test::ReadWhole(dir / "report" / "report.svg"),
                HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_THAT(test::ReadWhole(dir / "report" / "index.html"), HasSubstr("<img src=\"report.svg\""));

    std::vector<std::string> json = args;
    json.push_back("--json");
    const test::ProgramRun summary = RunOvermatch(dir, json);
    EXPECT_EQ(summary.status, 0);
    const nlohmann::json parsed = nlohmann::json::parse(summary.out);
    EXPECT_EQ(parsed["command"], "autoplay");
    EXPECT_EQ(parsed["passed"], true);
    // The levels come from two separate runs with the same seed, so this compares the JSON summary
    // with the report file and checks the replay once more.
    EXPECT_EQ(parsed["levels"], report["levels"]);
}

TEST(AutoplaySessions, ALevelThatPaysMoreThanTheRulesIsAViolationWithItsReproduction) {
    TempDirectory dir;
    const std::filesystem::path content = dir / "content";
    // The change is made in a copy inside the temporary directory, which leaves the shipped
    // content as it is for other tests.
    std::filesystem::copy(test::ShippedContent(), content, std::filesystem::copy_options::recursive);
    // Level 1's Move up also adds 25 cash to the level's pay: the catalogue says 100.
    const std::filesystem::path scene = content / "scenes" / "StoryOne_Levels.json";
    std::string text = test::ReadWhole(scene);
    const std::string moveUp = R"({"target": "Levels/Level_1/Covers/Cover_1/Hud", "action": "deactivate"},)";
    const auto at = text.find(moveUp);
    // If the authored action were reworded, find would return npos, and npos plus the text's
    // length wraps round to a small offset, so the insert would land near the start of the file.
    ASSERT_NE(at, std::string::npos);
    // The text goes in behind the comma that ends the found action and ends with a comma itself,
    // so the list stays valid JSON.
    text.insert(
        at + moveUp.size(),
        R"({"target": "Controller", "component": "GameStateManager", "handler": "CalculateCashForLevel", )"
        R"("argument": 25},)");
    test::WriteFile(scene, text);

    const test::ProgramRun run =
        RunOvermatch(dir, Autoplay(content.string(), {"--steps", "4", "--seed", "11"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("session 0 (seed 11): 3 of 4 steps"));
    // The match stops before the amount, so the exact difference in cash is not pinned down here.
    EXPECT_THAT(
        run.out,
        HasSubstr("  violation at step 3 (story 1 level 1): cash: story 1 level 1: cash changed by "));
    EXPECT_THAT(run.out, HasSubstr("1 sessions: 0 passed, 1 violations"));
    EXPECT_THAT(run.err, HasSubstr("session 0 kept its profile in "));
    const std::string reproduce =
        "  reproduce: overmatch autoplay --sessions 1 --seed 11 --steps 4 --content " + content.string() +
        "\n";
    ASSERT_THAT(run.out, HasSubstr(reproduce));

    // Runs the printed line itself, without its "  reproduce: " label. Its output must equal the
    // first run's in full, the violation and the reproduction line included.
    const test::ProgramRun replay =
        RunOvermatch(dir, Words(reproduce.substr(std::string("  reproduce: ").size())));
    EXPECT_EQ(replay.status, 1);
    EXPECT_EQ(replay.out, run.out);
}

TEST(AutoplaySessions, ADifficultyOtherThanThePlayersChoiceIsAViolation) {
    TempDirectory dir;
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(test::ShippedContent(), content, std::filesystem::copy_options::recursive);
    // Each control of the difficulty screen stores the difficulty after its own.
    const std::filesystem::path scene = content / "scenes" / "Menus.json";
    nlohmann::json menus = nlohmann::json::parse(test::ReadWhole(scene));
    int rewired = 0;
    // A std::function, because the lambda has to call itself by name to walk the nested scene.
    const std::function<void(nlohmann::json&)> rewire = [&](nlohmann::json& node) {
        if (node.is_object() && node.value("handler", "") == "SetGameDifficulty") {
            // Moves each stored choice on by one and wraps the last round: 0 becomes 1, and 3
            // becomes 0. That is why a tap on medium is expected to store hard below.
            node["argument"] = (node["argument"].get<int>() + 1) % 4;
            ++rewired;
        }
        // True for objects and arrays alike; iterating an object visits its values, so handlers at
        // any depth are reached.
        if (node.is_structured()) {
            for (auto& child : node) rewire(child);
        }
    };
    rewire(menus);
    // Makes sure that all four controls were changed; with none found, the session would play
    // unaltered content and the test would prove nothing.
    ASSERT_EQ(rewired, 4);
    test::WriteFile(scene, menus.dump(1));

    const test::ProgramRun run =
        RunOvermatch(dir, Autoplay(content.string(), {"--steps", "4", "--seed", "11"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("session 0 (seed 11): 2 of 4 steps"));
    EXPECT_THAT(run.out,
                HasSubstr("  violation at step 2 (the difficulty medium): difficulty: the difficulty "
                          "medium: the difficulty is hard, the player chose medium\n"));
}

}  // namespace
}  // namespace overmatch
