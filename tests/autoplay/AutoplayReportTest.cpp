// The report's team-battle figures from sessions' step records: each team's kills in all and
// over its size, so that a 2v2 and a 5v5 compare, in report.json, the summary table and the page.

#include "autoplay/AutoplayReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::HasSubstr;

nlohmann::json Match(const std::string& size, int teamSize, bool won, int kills, int opposingKills) {
    return {{"kind", "battle"}, {"map", "Desert"},   {"matchSize", size},
            {"won", won},       {"kills", kills},    {"opposingKills", opposingKills},
            {"teamSize", teamSize}, {"gameSeconds", 60.0}, {"health", 100}};
}

TEST(AutoplayReport, MatchKillsAreGivenForBothTeamsInAllAndPerCombatant) {
    SessionResult first;
    first.steps = {Match("2v2", 2, true, 10, 4), Match("5v5", 5, true, 10, 9)};
    SessionResult second;
    second.index = 1;
    second.steps = {Match("2v2", 2, false, 7, 10)};
    const AutoplayReport report({first, second});

    const nlohmann::json matches = report.ToJson()["matches"];
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0]["match"], "Desert 2v2");
    EXPECT_EQ(matches[0]["plays"], 2);
    EXPECT_DOUBLE_EQ(matches[0]["teamKills"].get<double>(), 8.5);
    EXPECT_DOUBLE_EQ(matches[0]["opposingKills"].get<double>(), 7.0);
    EXPECT_DOUBLE_EQ(matches[0]["killsPerCombatant"].get<double>(), 4.25);
    EXPECT_DOUBLE_EQ(matches[0]["opposingKillsPerCombatant"].get<double>(), 3.5);
    EXPECT_EQ(matches[1]["match"], "Desert 5v5");
    EXPECT_DOUBLE_EQ(matches[1]["killsPerCombatant"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(matches[1]["opposingKillsPerCombatant"].get<double>(), 1.8);

    EXPECT_THAT(report.SummaryTable(), HasSubstr("Desert 2v2                    2       50%       60.0          "
                                                 "8.5            7.0         4.25           3.50\n"));
    EXPECT_THAT(report.Html(), HasSubstr("<tr><td>Desert 5v5</td><td>1</td><td>100 %</td><td>10.0</td>"
                                         "<td>9.0</td><td>2.00</td><td>1.80</td></tr>"));
}

}  // namespace
}  // namespace overmatch
