// Rewarded videos on a campaign level through the built program and its simulated advert
// networks: the level scene's own advert manager pays a watched video once.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AdvertPlay : public ::testing::Test {
protected:
    void SetUp() override { testing::SetLevelSelectedProfile(dir, profile, 1); }
    testing::ProgramRun Play(std::string_view script) {
        return testing::PlayShipped(dir, profile, dir / "level.txt", script, {"--scene", "StoryOne_Levels"});
    }
    static int LevelOneCash() { return testing::ShippedLevelCash(1); }

    TempDirectory dir;
    const std::filesystem::path profile = dir / "profile.db";
};

TEST_F(AdvertPlay, AWonLevelsRewardIsDoubledByAWatchedVideoEvenWhenTheNetworkReportsItTwice) {
    const auto run = Play(
        "ads closing twice\n"
        "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
        "shoot enemies 13\n"
        "tap =StopAtWaypoint.TakeNextCover\n"
        "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
        "shoot enemies 13\n"
        "until Canvas/Completed active within 5\n"
        "tap Canvas/Completed/Double\n"
        "tap =GameStateManager.DoubleRewardVideo\n"
        "show\n"
        "wait 32\n"
        "show\n"
        "events\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("advert on screen: primary rewarded video rewardedVideo"));
    EXPECT_THAT(run.out, HasSubstr("  text \"Cash earned : " + std::to_string(2 * LevelOneCash()) + "\"\n"));
    EXPECT_THAT(run.out, HasSubstr("  text \"Doubled the reward\"\n"));
    EXPECT_THAT(testing::ShownProfile(dir, profile),
                HasSubstr("Cash int " + std::to_string(2 * LevelOneCash()) + "\n"));
}

TEST_F(AdvertPlay, AFailedLevelIsSkippedByAVideoOfTheSecondaryNetworkClosedEarly) {
    const auto run = Play(
        "ads primary video none\n"
        "ads viewer close\n"
        "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
        "kill player\n"
        "until Canvas/Failed/Options active within 20\n"
        "tap Canvas/Failed/Options/Skip\n"
        "tap =GameStateManager.SkipLevelWatchVideo\n"
        "show\n"
        "wait 5\n"
        "until Canvas/Completed active within 1\n"
        "show\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("advert on screen: secondary rewarded video"));
    EXPECT_THAT(run.out, HasSubstr("  text \"You Skipped the Level !\"\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Rewarded video can not loaded")));
    const std::string shown = testing::ShownProfile(dir, profile);
    EXPECT_THAT(shown, HasSubstr("Cash int " + std::to_string(LevelOneCash()) + "\n"));
    EXPECT_THAT(shown, HasSubstr("LevelsOfStory_One int 2\n"));
}

}  // namespace
}  // namespace overmatch
