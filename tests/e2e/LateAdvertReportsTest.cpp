// Rewarded videos through the built program while the primary network's reports come 5 s after
// each advert has left the screen, so that a report can arrive during the next advert: every
// watched free-coins video pays its 50 once, and nothing else pays.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;

// Each test gives the program a fresh profile holding 100 cash and a script of taps, waits and
// advert settings. It then reads the result twice, from the cash text on the home screen and from
// the stored profile, so that a payment reaching only one of the two is noticed. The scripts turn
// the late reports on before the first advert and start the second while the first one's report is
// still due.
class LateAdvertReports : public ::testing::Test {
protected:
    // As a player who has named themself and stands on level 1 of story one.
    static void SetProfile(const TempDirectory& dir, const std::filesystem::path& profile) {
        test::SetProfileValues(
            dir, profile,
            {{"IsPlayerNameSet", "int", "3"}, {"PlayerName", "string", "Rook"}, {"Cash", "int", "100"}});
        test::SetLevelSelectedProfile(dir, profile, 1);
    }
};

TEST_F(LateAdvertReports, EachWatchedFreeCoinsVideoPaysOnceWhenTheOtherOnesReportComesDuringIt) {
    struct Case {
        const char* name;
        const char* firstViewer;
        const char* waitForTheNext;  // the first video leaves, the next one loads
        int cash;
    };
    // The start is 100 cash: a skipped and a watched video give 100 + 50 = 150, two watched ones
    // 100 + 50 + 50 = 200. The wait must end once the next video has loaded but before the first
    // one's report, 5 s after it left.
    const Case cases[] = {
        {"a skipped video, then a watched one", "skip", "3.5", 150},
        {"two watched videos", "watch", "31.5", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::filesystem::path profile = dir / "profile.db";
        SetProfile(dir, profile);
        // The viewer's choice is set before each tap. The last wait outlasts the second video and
        // its report: 31.5 s is enough to watch one, so 40 s leaves 8.5 s for a report that takes
        // 5.
        const std::string script =
            "wait 2   # the advert networks load\n"
            "ads late 5\n"
            "ads viewer " +
            std::string(c.firstViewer) +
            "\n"
            "tap Canvas/Home/FreeCoins\n"
            "wait " +
            std::string(c.waitForTheNext) +
            "\n"
            "ads viewer watch\n"
            "tap Canvas/Home/FreeCoins\n"
            "show\n"
            "wait 40\n"
            "text Canvas/Home/TopBar/Cash\n";
        const auto run = test::PlayShipped(dir, profile, dir / "script.txt", script, {"--scene", "Menus"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the primary network reports late, so the case means nothing if another network
        // filled the second tap.
        EXPECT_THAT(run.out, HasSubstr("advert on screen: primary rewarded video rewardedVideo"))
            << "the second video is the primary network's too";
        // The leading newline pins the whole last line; without it 150 would also match 1150.
        EXPECT_THAT(run.out, ::testing::EndsWith("\n" + std::to_string(c.cash) + "\n"));
        EXPECT_THAT(test::ShownProfile(dir, profile), HasSubstr("Cash int " + std::to_string(c.cash) + "\n"));
    }
}

TEST_F(LateAdvertReports, TheInterstitialOfALeftLevelPaysNoVideoSkippedAfterIt) {
    TempDirectory dir;
    const std::filesystem::path profile = dir / "profile.db";
    SetProfile(dir, profile);
    // With no secondary interstitial the pause stays free, and the advert on screen after the tap
    // on MainMenu is the primary one whose late report is wanted. The viewer skips only from then
    // on.
    const auto run = test::PlayShipped(dir, profile, dir / "script.txt",
                                       "ads secondary interstitial none   # the pause shows none\n"
                                       "ads late 5\n"
                                       "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                                       "tap =GameStateManager.PauseGame\n"
                                       "tap Canvas/PauseScreen/MainMenu\n"
                                       "show\n"
                                       "until Canvas/Home active within 10\n"
                                       "ads viewer skip\n"
                                       "tap Canvas/Home/FreeCoins\n"
                                       "show\n"
                                       "wait 10\n"
                                       "text Canvas/Home/TopBar/Cash\n",
                                       {"--scene", "StoryOne_Levels"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both adverts must have been on screen, or an unchanged 100 would prove nothing.
    EXPECT_THAT(run.out, HasSubstr("advert on screen: primary interstitial video"));
    EXPECT_THAT(run.out, HasSubstr("advert on screen: primary rewarded video rewardedVideo"));
    EXPECT_THAT(run.out, ::testing::EndsWith("\n100\n"));
    EXPECT_THAT(test::ShownProfile(dir, profile), HasSubstr("Cash int 100\n"));
}

}  // namespace
}  // namespace overmatch
