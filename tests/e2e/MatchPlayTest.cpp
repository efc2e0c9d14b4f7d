// Team-battle matches played through the built program, as the team-battle menus leave the
// profile (team battle's mode, the side chosen) and start a match scene with the map's size.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

class MatchPlay : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetProfileValues(dir, profile,
                               {{"Mode", "int", "2"}, {"PvPType", "int", "1"}, {"Cash", "int", "100"}});
    }

    test::ProgramRun Play(std::string_view script, const std::string& size = "2v2", bool json = false) {
        std::vector<std::string> extra{"--scene", "PvP_Desert", "--match-type", size};
        if (json) extra.push_back("--json");
        return test::PlayShipped(dir, profile, dir / "match.txt", script, extra);
    }

    TempDirectory dir;
    const std::filesystem::path profile = dir / "profile.db";
};

// Ten kills win the desert map; each `kill enemies` fells both opponents, whose replacements
// come at once.
constexpr std::string_view kWinTwoVersusTwo =
    "show\n"
    "wait 10\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "show\n"
    "until Canvas/Victory active within 6\n"
    "show\n";

TEST_F(MatchPlay, ATwoVersusTwoWonWithKillsPaysThreeHundredAndCountsOneWin) {
    const auto run = Play(kWinTwoVersusTwo);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out,
                HasSubstr("match: 2v2, the player's side anti-terrorists, kill target 10\n"
                          "  countdown \"9\"\n"
                          "  kills: the player's team 0, the opposing team 0 (the match is not running)\n"
                          "  player health 230 of 230\n"
                          "    player Agent, side 1, 230 of 230, played (Player_1)\n"
                          "    teammate "));
    EXPECT_THAT(run.out, HasSubstr("  kills: the player's team 10, the opposing team 0\n"));
    EXPECT_THAT(run.out, HasSubstr("Canvas/Victory\n"
                                   "  text \"Victory\"\n"
                                   "  text \"Cash earned : 300\"\n"
                                   "  [1] button \"Leave\" (Canvas/Victory/Leave)\n"));
    EXPECT_THAT(run.out, HasSubstr("  result victory \"Victory\" \"Cash earned : 300\"\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    EXPECT_THAT(shown, HasSubstr("Cash int 400\n"));
    EXPECT_THAT(shown, HasSubstr("PvPCounter int 1\n"));
}

// A profile the home screen left in the campaign's mode still plays a match started from the
// command line by team battle's rules, as the team-battle menus would set them.
TEST_F(MatchPlay, AMatchSceneFromTheCommandLinePlaysInTeamBattlesMode) {
    test::SetProfileValues(dir, profile, {{"Mode", "int", "1"}});
    const auto run = Play(kWinTwoVersusTwo);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("  result victory \"Victory\" \"Cash earned : 300\"\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    EXPECT_THAT(shown, HasSubstr("Mode int 2\n"));
    EXPECT_THAT(shown, HasSubstr("PvPCounter int 1\n"));
}

// The player's team of four loses four a round (the player's copy comes back 3 s later); the
// leave button starts loading the menus of team battle.
TEST_F(MatchPlay, ADefeatPaysNothingAndLeavingLoadsTheTeamBattleMenus) {
    const auto run = Play(
        "wait 10\n"
        "kill allies\n"
        "kill player\n"
        "wait 3\n"
        "kill allies\n"
        "kill player\n"
        "wait 3\n"
        "kill allies\n"
        "until Canvas/Defeat active within 6\n"
        "show\n"
        "tap Canvas/Defeat/Leave\n"
        "wait 5\n"
        "show\n"
        "log\n",
        "4v4");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The bots fight between the commands, so a death of theirs may come in between; the
    // opposing team still ends on the target, and the kills after it count nothing.
    EXPECT_THAT(run.out, HasSubstr("match: 4v4, the player's side anti-terrorists, kill target 10\n"));
    EXPECT_THAT(run.out, HasSubstr(", the opposing team 10 (the match is not running)\n"));
    EXPECT_THAT(run.out, HasSubstr("  result defeat \"Defeat\"\n"));
    EXPECT_THAT(run.out, HasSubstr("died after the match was decided; nothing counts it\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("not in the build list")));
    EXPECT_THAT(run.out, HasSubstr("Canvas/Loading\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    EXPECT_THAT(shown, HasSubstr("Cash int 100\n"));
    EXPECT_THAT(shown, Not(HasSubstr("PvPCounter")));
}

TEST_F(MatchPlay, InJsonTheScreenCarriesTheMatch) {
    const auto run = Play("wait 10\nkill Opponent_4\nshow\n", "3v3", true);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    nlohmann::json match;
    while (std::getline(lines, line)) {
        const nlohmann::json answer = nlohmann::json::parse(line);
        if (answer.value("command", "") == "show") match = answer["match"];
    }
    ASSERT_TRUE(match.is_object()) << run.out;
    EXPECT_EQ(match["matchType"], "3v3");
    EXPECT_EQ(match["side"], "anti-terrorists");
    EXPECT_EQ(match["killTarget"], 10);
    EXPECT_EQ(match["countdown"], nullptr);
    EXPECT_EQ(match["running"], true);
    EXPECT_EQ(match["playerTeamKills"], 1);
    EXPECT_EQ(match["enemyTeamKills"], 0);
    EXPECT_EQ(match["playerMaxHealth"], 230);
    EXPECT_EQ(match["result"], nullptr);
    const nlohmann::json& combatants = match["combatants"];
    ASSERT_EQ(combatants.size(), 7u)
        << "the player, 2 teammates, the dead opponent, 2 others and its replacement";
    EXPECT_EQ(combatants[0]["team"], "player");
    EXPECT_EQ(combatants[3]["path"], "Opponent_4");
    EXPECT_EQ(combatants[3]["health"], 0);
    EXPECT_EQ(combatants[3]["fighting"], false);
    EXPECT_EQ(combatants[6]["team"], "opponent");
    EXPECT_EQ(combatants[6]["side"], 2);
    EXPECT_EQ(combatants[6]["fighting"], true);
}

TEST_F(MatchPlay, APersonsSessionSummaryCountsTheMatchesPlayed) {
    const auto run =
        test::RunOvermatch(dir,
                           {"play", "--scene", "PvP_Desert", "--match-type", "2v2", "--profile",
                            profile.string(), "--content", test::ShippedContent()},
                           test::TypedAtATerminal("wait 10\nkill enemies\nkill enemies\nkill "
                                                  "enemies\nkill enemies\nkill enemies\nwait 6\nquit\n"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(" played, 0 levels won, 0 lost, 1 match won, 0 lost, 300 cash earned\n"));
}

}  // namespace
}  // namespace overmatch
