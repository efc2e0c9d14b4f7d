// The benchmarks' fights, a few seconds of each: a scene that no longer builds, or whose
// fighters no longer fight, fails here rather than only in a benchmark run.

#include "CrowdFight.h"
#include "LevelFight.h"
#include "MatchFight.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <utility>

namespace overmatch {
namespace {

constexpr std::uint64_t kSeed = 20261225;

template <typename Fight>
void ExpectFighting(Fight& fight, int fighters, int frames) {
    ASSERT_EQ(fight.problem(), "");
    EXPECT_EQ(fight.referee().fighters(), fighters);
    fight.Play(frames);
    const FightReferee::Tally& tally = fight.referee().tally();
    EXPECT_GT(tally.shots, 0);
    EXPECT_GT(tally.healthLost, 0);
    EXPECT_EQ(tally.deaths, 0) << "the referee heals before anyone falls";
}

TEST(FightScenesTest, TheLevelFightsFightInTheFirstLevel) {
    for (auto [size, fighters] :
         {std::pair{LevelFight::Size::Three, 3}, std::pair{LevelFight::Size::FiveAside, 10}}) {
        SCOPED_TRACE(fmt::format("{} fighters", fighters));
        LevelFight fight(size, kSeed);
        ExpectFighting(fight, fighters, 5 * 60);
    }
}

TEST(FightScenesTest, TheTwoBotTeamsOfA5v5MatchFight) {
    MatchFight fight(kSeed);
    ExpectFighting(fight, 10, 10 * 60);
}

TEST(FightScenesTest, CrowdsFight) {
    for (auto [fighters, frames] : {std::pair{10, 5 * 60}, std::pair{100, 30}}) {
        SCOPED_TRACE(fmt::format("{} fighters", fighters));
        CrowdFight fight(fighters, kSeed);
        ExpectFighting(fight, fighters, frames);
    }
}

// A benchmark's runs are comparable only if every run plays the same fight.
TEST(FightScenesTest, AFightOfTheSameSeedIsTheSameFight) {
    LevelFight first(LevelFight::Size::Three, kSeed);
    LevelFight second(LevelFight::Size::Three, kSeed);
    first.Play(10 * 60);
    second.Play(10 * 60);
    EXPECT_EQ(first.referee().tally().shots, second.referee().tally().shots);
    EXPECT_EQ(first.referee().tally().healthLost, second.referee().tally().healthLost);
    EXPECT_EQ(first.world().time(), second.world().time());
}

}  // namespace
}  // namespace overmatch
