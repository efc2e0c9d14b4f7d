// The balance report's figures from a few step records: a level counts its plays, its attempts
// and its wins, so one won on its third attempt is a win per play and one win in three per
// attempt; each difficulty gets the same figures of the plays made at it; survival runs and
// team battles keep their own; and the table, the chart and the page show the per-attempt and
// per-difficulty figures, the levels in the game's order whichever session met them first.

#include "autoplay/AutoplayReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::HasSubstr;

nlohmann::json Level(int level, bool won, int attempts, const std::string& difficulty, double seconds,
                     int health) {
    return {{"kind", "level"},        {"story", 1},
            {"level", level},         {"won", won},
            {"attempts", attempts},   {"difficulty", difficulty},
            {"gameSeconds", seconds}, {"health", health}};
}

nlohmann::json Survival(const std::string& difficulty, int health) {
    return {{"kind", "survival"},       {"level", 1},           {"won", false},    {"attempts", 1},
            {"difficulty", difficulty}, {"gameSeconds", 120.0}, {"health", health}};
}

std::vector<SessionResult> Fixture() {
    SessionResult hard;
    hard.seed = 2;
    // Level 1 lost three times and not skipped: level 2 stays closed and is never played.
    hard.steps = {{{"kind", "difficulty"}, {"difficulty", "impossible"}},
                  Level(1, false, 3, "impossible", 90, 0),
                  Survival("impossible", 0)};
    SessionResult easy;
    easy.index = 1;
    easy.seed = 1;
    easy.steps = {{{"kind", "difficulty"}, {"difficulty", "medium"}},
                  Level(1, true, 1, "medium", 40, 300),
                  Level(2, true, 3, "medium", 60, 100),
                  Survival("medium", 50),
                  {{"kind", "battle"},
                   {"map", "Desert"},
                   {"matchSize", "2v2"},
                   {"won", true},
                   {"attempts", 0},
                   {"gameSeconds", 200.0},
                   {"kills", 10}}};
    return {hard, easy};
}

TEST(AutoplayReport, LevelsCountAttemptsAndWinsInAllAndPerDifficulty) {
    const nlohmann::json report = AutoplayReport(Fixture()).ToJson();
    const nlohmann::json& levels = report["levels"];
    ASSERT_EQ(levels.size(), 3u);

    const nlohmann::json& first = levels[0];
    EXPECT_EQ(first["level"], "story 1 level 1");
    EXPECT_EQ(first["plays"], 2);
    EXPECT_EQ(first["attempts"], 4);
    EXPECT_EQ(first["wins"], 1);
    EXPECT_EQ(first["winRate"], 0.5);
    EXPECT_EQ(first["winRatePerAttempt"], 0.25);
    EXPECT_EQ(first["gameSeconds"], 65.0);
    EXPECT_EQ(first["healthLeft"], 150.0);
    EXPECT_EQ(first["byDifficulty"], (nlohmann::json{{"medium",
                                                      {{"plays", 1},
                                                       {"attempts", 1},
                                                       {"wins", 1},
                                                       {"winRate", 1.0},
                                                       {"winRatePerAttempt", 1.0},
                                                       {"gameSeconds", 40.0},
                                                       {"healthLeft", 300.0}}},
                                                     {"impossible",
                                                      {{"plays", 1},
                                                       {"attempts", 3},
                                                       {"wins", 0},
                                                       {"winRate", 0.0},
                                                       {"winRatePerAttempt", 0.0},
                                                       {"gameSeconds", 90.0},
                                                       {"healthLeft", 0.0}}}}));

    // Won on its third attempt: a win per play, one in three per attempt.
    EXPECT_EQ(levels[1]["level"], "story 1 level 2");
    EXPECT_EQ(levels[1]["winRate"], 1.0);
    EXPECT_DOUBLE_EQ(levels[1]["winRatePerAttempt"].get<double>(), 1.0 / 3);
    // In the game's order, although the first session met the survival level before level 2.
    EXPECT_EQ(levels[2]["level"], "survival 1");
    EXPECT_EQ(levels[2]["plays"], 2);
    EXPECT_EQ(levels[2]["byDifficulty"]["medium"]["attempts"], 1);

    // A team battle plays at no difficulty.
    ASSERT_EQ(report["matches"].size(), 1u);
    EXPECT_EQ(report["matches"][0]["winRate"], 1.0);
    EXPECT_FALSE(report["matches"][0].contains("byDifficulty"));
}

TEST(AutoplayReport, TableChartAndPageShowTheRatesPerAttemptAndDifficulty) {
    const AutoplayReport report(Fixture());
    EXPECT_THAT(
        report.SummaryTable(),
        HasSubstr("level                     plays  attempts  wins  win rate easy medium hard impossible"
                  "   game s  health left\n"
                  "story 1 level 1               2         4     1       25%    -   100%    -         0%"
                  "     65.0          150\n"
                  "story 1 level 2               1         3     1       33%    -    33%    -          -"
                  "     60.0          100\n"));
    const std::string svg = report.Svg();
    EXPECT_THAT(svg, HasSubstr("<title>story 1 level 1 at impossible: 0 of 3 attempts won</title>"));
    EXPECT_THAT(svg, HasSubstr("<title>story 1 level 2 at medium: 1 of 3 attempts won</title>"));
    EXPECT_THAT(svg, HasSubstr("<title>story 1 level 2: 33 %</title>"));
    const std::string html = report.Html();
    EXPECT_THAT(html, HasSubstr("<tr><td>story 1 level 1</td><td>2</td><td>4</td><td>1</td><td>25 %</td>"
                                "<td>-</td><td>1 of 1 (100 %)</td><td>-</td><td>0 of 3 (0 %)</td>"));
    EXPECT_THAT(html, HasSubstr("<img src=\"report.svg\""));
}

}  // namespace
}  // namespace overmatch
