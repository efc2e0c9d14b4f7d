// A survival level played through the built program from a new player's first start: the level
// selection starts it, three waves are cleared cover by cover, the run comes round to the first
// cover again, the player's death ends it, and the twelve kills pay 30 each, doubled by a video.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

// The pistol's 12 points a shot take 13 shots for each rifleman on medium.
constexpr std::string_view kTwelveKillsAndADeath =
    "until Canvas/Home active within 5\n"
    "tap Canvas/Home/Play\n"
    "tap =LevelSelect.LoadLevel:19                                   # Survival: Compound\n"
    "until Levels/Survival_1/Covers/Cover_1/Hud active within 15\n"
    "shoot enemies 13\n"
    "until Levels/Survival_1/Covers/Cover_2/Hud active within 20    # sent on by the cleared wave\n"
    "shoot enemies 13\n"
    "until Levels/Survival_1/Covers/Cover_3/Hud active within 20\n"
    "shoot enemies 13\n"
    "until Levels/Survival_1/Covers/Cover_1/Hud active within 30    # round to the first cover again\n"
    "show\n"
    "kill player\n"
    "until Canvas/Completed active within 5\n"
    "show\n"
    "profile\n"
    "tap Canvas/Completed/Double\n"
    "tap =GameStateManager.DoubleRewardVideo\n"
    "wait 32                                                         # the rewarded video\n"
    "text Canvas/Completed/Cash\n"
    "profile\n";

TEST(SurvivalPlay, TwelveKillsAndADeathPay360AndTheVideoPaysThemAgain) {
    TempDirectory dir;
    const auto profile = dir / "profile.db";
    const auto run =
        test::PlayShipped(dir, profile, dir / "survival.txt", kTwelveKillsAndADeath, {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("level: story 1, level 19\n"));
    EXPECT_THAT(run.out, HasSubstr("  survival wave 1 of 3: 3 enemies in it, 12 killed so far\n"));
    EXPECT_THAT(run.out, HasSubstr("  result completed \"Mission Complete\" \"Cash earned : 360\"\n"
                                   "  kills 12, time "));
    // The first run's 100, then the run's 360, then the video's 360 more.
    EXPECT_THAT(run.out, HasSubstr("Cash int 460\n"));
    EXPECT_THAT(run.out, HasSubstr("Cash earned : 720\nAmbientMusic"));
    EXPECT_THAT(run.out, HasSubstr("Cash int 820\n"));
    EXPECT_THAT(run.out, HasSubstr("EnemyKilled int 12\n"));
    // A survival run opens no level of the story.
    EXPECT_THAT(run.out, HasSubstr("LevelsOfStory_One int 1\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Level_Complete")));
}

// Survival levels live in story one's list: with story two chosen, the button must still start one.
TEST(SurvivalPlay, TheSurvivalButtonStartsItsLevelWhileStoryTwoIsChosen) {
    TempDirectory dir;
    const auto profile = dir / "profile.db";
    const auto run = test::PlayShipped(dir, profile, dir / "story-two.txt",
                                       "until Canvas/Home active within 5\n"
                                       "tap Canvas/Home/Play\n"
                                       "tap Canvas/Levels/ChooseStory\n"
                                       "tap Canvas/Levels/StorySelection/StoryTwo\n"
                                       "tap Canvas/Levels/Survival/Survival_1\n"
                                       "until Levels/Survival_1/Covers/Cover_1/Hud active within 15\n"
                                       "show\n",
                                       {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("level: story 1, level 19\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("does not hold level")));
}

}  // namespace
}  // namespace overmatch
