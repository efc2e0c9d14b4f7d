// The menu scene through the built program: from the home screen to the level selection and
// into level 1's scene, the free-coins offer without a video, the sponsor banner and video of
// the third advert network, and quitting from the home screen, which ends the session cleanly
// with the profile as the game left it.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Every test gets its own directory and starting profile. Runs within one test share that profile,
// so a second PlayMenus goes on from what the first one saved, unless the test sets values in
// between.
class MenusPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // As the first run leaves the profile.
        test::SetProfileValues(dir, profile(),
                               {{"LevelsOfStory_One", "int", "1"},
                                {"LevelsOfStory_Two", "int", "1"},
                                {"IsPlayerNameSet", "int", "3"},
                                {"PlayerName", "string", "Rook"},
                                {"Cash", "int", "100"}});
    }
    // The variable belongs to the whole test process and would reach the runs of later tests.
    // TearDown runs even when an ASSERT leaves a test early, and unsetting a variable that is not
    // set does no harm.
    void TearDown() override { ::unsetenv("OVERMATCH_SDK_KEY"); }
    std::string profile() const { return (dir / "profile.db").string(); }
    // The script is played from script.txt in the test's directory, which is why error messages
    // name that file and a line in it.
    test::ProgramRun PlayMenus(std::string_view script) {
        return test::PlayShipped(dir, profile(), dir / "script.txt", script, {"--scene", "Menus"});
    }

    TempDirectory dir;
};

// The free coins are asked for straight away, with no wait for the advert networks to load, so the
// offer answers with the "No video found" dialog. The dialog is closed before Play is tapped.
TEST_F(MenusPlay, TheLevelSelectionStartsLevelOneInItsLevelScene) {
    auto run = PlayMenus(
        "text Canvas/Home/TopBar/Name\n"
        "text Canvas/Home/TopBar/Cash\n"
        "tap =MainMenu.GetFreeCoins\n"
        "text Canvas/Dialog/Panel/Line\n"
        "tap Canvas/Dialog/Panel/Close\n"
        "tap Canvas/Home/Play\n"
        "active Canvas/Levels\n"
        "active Canvas/Levels/StoryOne/Level_2/Lock\n"
        "tap =LevelSelect.ChooseLevel:1\n"
        "tap =LevelSelect.PlayLevel\n"
        "until Levels/Level_1 active within 5\n"
        "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole output is compared, so a stray line fails the test. Of the twelve commands just
    // the three `text`, two `active` and one `scene` print anything. Level 2 still shows its lock
    // because the profile has story one at 1.
    EXPECT_EQ(run.out,
              "Rook\n"
              "100\n"
              "No video found! Try again later.\n"
              "active\n"
              "active\n"
              "StoryOne_Levels (build index " +
                  std::to_string(test::ShippedBuildIndex("StoryOne_Levels")) + ")\n");
    // Choosing and playing the level is recorded in the profile: the level's number, the story as
    // Map and the campaign's mode as Mode.
    const std::string shown = test::ShownProfile(dir, profile());
    EXPECT_THAT(shown, HasSubstr("CurrentLevelOfStoryOne int 1\n"));
    EXPECT_THAT(shown, HasSubstr("Map int 1\n"));
    EXPECT_THAT(shown, HasSubstr("Mode int 1\n"));
}

// The first video is watched to its end and raises the cash from 100 to 150. `ads viewer close`
// then makes the viewer leave the second one early, so the cash read on the level selection is
// still 150.
TEST_F(MenusPlay, AWatchedFreeCoinsVideoPaysFiftyAtOnceAndOneClosedEarlyNothing) {
    auto run = PlayMenus(
        "wait 2   # the advert networks load\n"
        "tap Canvas/Home/FreeCoins\n"
        "wait 30.5\n"
        "text Canvas/Home/TopBar/Cash\n"
        "text Canvas/Dialog/Panel/Line\n"
        "tap Canvas/Dialog/Panel/Close\n"
        "tap Canvas/Home/Play\n"
        "wait 2   # the primary network has its next video ready\n"
        "ads viewer close\n"
        "tap Canvas/Levels/FreeCoins\n"
        "wait 3\n"
        "text Canvas/Levels/TopBar/Cash\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "150\nYou received coins 50 cash\n150\n");
    EXPECT_THAT(test::ShownProfile(dir, profile()), HasSubstr("Cash int 150\n"));
}

TEST_F(MenusPlay, TheDifficultyDialogCoversTheLevelSelectionSoNoLevelStartsBehindIt) {
    auto run = PlayMenus(
        "tap Canvas/Home/Play\n"
        "tap Canvas/Levels/Difficulty\n"
        "show\n"
        "tap Canvas/Levels/StoryOne/Level_1\n");
    // The last tap is meant to fail, and a command that cannot be carried out ends the script with
    // status 1. The output printed before it can still be checked.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("  [-] button \"Level 1\" (Canvas/Levels/StoryOne/Level_1) not usable: "
                                   "covered by Canvas/Difficulty\n"));
    EXPECT_THAT(run.out, HasSubstr("Canvas/Difficulty\n  text \"Difficulty\"\n"
                                   "  [1] button \"Easy\" (Canvas/Difficulty/Easy)\n"));
    // Matched by its end because the path starts with the temporary directory, which differs
    // between runs. The 4 is the script line of the refused tap.
    EXPECT_THAT(run.err, EndsWith("/script.txt:4: error: button \"Canvas/Levels/StoryOne/Level_1\" cannot be "
                                  "used now: it is covered by \"Canvas/Difficulty\"\n"));
    // The refused tap left no trace: SetUp does not write this key, so it would be there only if a
    // level had been chosen.
    EXPECT_THAT(test::ShownProfile(dir, profile()), Not(HasSubstr("CurrentLevelOfStoryOne")));
}

// How many preview cameras each `tree` of a run's output lists; the trees are separated by
// `scene` lines.
std::vector<std::size_t> PreviewCamerasPerTree(const std::string& out) {
    // Counting starts with one open entry, and each `scene` line opens the next. Output of tree,
    // scene, tree, scene with one camera in each tree gives 1, 1, 0, and the trailing 0 is dropped
    // at the end.
    std::vector<std::size_t> counts{0};
    std::size_t lineStart = 0;
    while (lineStart < out.size()) {
        const std::size_t end = out.find('\n', lineStart);
        // On a last line without a line break `end` is npos. The length is then larger than what
        // is left, and substr cuts it to the rest of the text.
        const std::string line = out.substr(lineStart, end - lineStart);
        if (line.starts_with("Menus (build index")) counts.push_back(0);
        // The name must stand at the very start of the line, so an indented entry would not be
        // counted.
        if (line.starts_with("PreviewCamera [")) ++counts.back();
        lineStart = end == std::string::npos ? out.size() : end + 1;
    }
    // A script must therefore put a `scene` after its last `tree`, or that tree's count is lost.
    counts.pop_back();  // after the last separator
    return counts;
}

// The levels are entered twice before the first tree, so a camera left over from the first visit
// would show as a count of 2. The four trees are taken on the levels, in the gun shop, back on the
// levels and on the home screen.
TEST_F(MenusPlay, OnePreviewCameraAtMostWhereverThePlayerGoes) {
    auto run = PlayMenus(
        "tap Canvas/Home/Play\n"
        "tap Canvas/Levels/Back\n"
        "tap Canvas/Home/Play\n"
        "tree\n"
        "scene\n"
        "tap Canvas/Levels/GunShop\n"
        "tree\n"
        "scene\n"
        "tap Canvas/Shop/Back\n"
        "tree\n"
        "scene\n"
        "tap Canvas/Levels/Back\n"
        "tree\n"
        "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The gun shop's camera takes the place of the levels' one, and theirs comes back with them.
    EXPECT_EQ(PreviewCamerasPerTree(run.out), (std::vector<std::size_t>{1, 1, 1, 1}));

    // Back from a level the menus open on the levels, set up inside the home screen's own set-up.
    test::SetProfileValues(dir, profile(), {{"ShowLevelsOrHome", "int", "3"}});
    // There is no tap before the first command: the value just set must be enough to open the
    // menus on the levels.
    run = PlayMenus(
        "active Canvas/Levels\n"
        "tree\n"
        "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("active\n"));
    EXPECT_EQ(PreviewCamerasPerTree(run.out), (std::vector<std::size_t>{1}));
}

TEST_F(MenusPlay, TheLevelSelectionComesBackOnStoryOneWithOnlyItsLevelsShown) {
    // Left for the gun shop or the home screen with story two chosen, the screen comes back on
    // story one: a story-two button left showing would start story one's level.
    for (const char* leave : {"tap Canvas/Levels/GunShop\ntap Canvas/Shop/Back\n",
                              "tap Canvas/Levels/Back\ntap Canvas/Home/Play\n"}) {
        SCOPED_TRACE(leave);
        // The `active` for story two before leaving proves that the choice took effect; otherwise
        // the two checks after coming back would pass without testing anything.
        auto run = PlayMenus(std::string("tap Canvas/Home/Play\n"
                                         "tap Canvas/Levels/ChooseStory\n"
                                         "tap Canvas/Levels/StorySelection/StoryTwo\n"
                                         "active Canvas/Levels/StoryTwo\n") +
                             leave +
                             "active Canvas/Levels/StoryOne\n"
                             "active Canvas/Levels/StoryTwo\n");
        ASSERT_EQ(run.status, 0) << run.err;
        // In order: story two shown before leaving, then story one shown and story two hidden
        // after coming back.
        EXPECT_EQ(run.out, "active\nactive\ninactive\n");
        // The saved story goes back to one together with the screen, so the level buttons shown
        // and the story a level starts in agree.
        EXPECT_THAT(test::ShownProfile(dir, profile()), HasSubstr("Map int 1\n"));
    }
}

// `device` lists the pages in the order they were opened. The space in the developer's id must
// arrive as %20, since a raw space is not allowed in a URL.
TEST_F(MenusPlay, TheOutsidePagesOpenThroughTheDeviceWithTheirIdsEncoded) {
    auto run = PlayMenus(
        "tap Canvas/Home/MoreGames\n"
        "tap Canvas/Home/Social\n"
        "device\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "open https://apps.example.com/store/apps/developer?id=Overmatch%20Studio\n"
              "open https://social.example.com/overmatchgame\n");
}

// The output of each `show` of a run, in order.
std::vector<std::string> Screens(const std::string& out) {
    // A screen runs from its "== " heading to the next heading at the start of a line, and the
    // last one to the end of the output. What other commands print after a `show` thus belongs to
    // that screen. Output without a heading gives an empty list.
    std::vector<std::string> screens;
    for (std::size_t at = out.find("== "); at != std::string::npos;) {
        const std::size_t next = out.find("\n== ", at + 1);
        // The + 1 keeps the line break that ends the screen, so patterns ending in one still match
        // its last line. For "== A\nx\n== B\n" the first heading is at 0 and the break before the
        // second at 6, which gives 7 characters, "== A\nx\n".
        screens.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return screens;
}

TEST_F(MenusPlay, TheHomeScreenShowsTheThirdNetworksBannerAndItsSponsoredVideo) {
    ::setenv("OVERMATCH_SDK_KEY", "Sponsor-Key_0123456789", 1);
    // Five screens are taken: before the banner, with the banner, after the first video tap, with
    // the video up, and once 30.5 s have passed. The wait of 1.5 s between the two video taps
    // gives the advert time to load, so the second tap can show it.
    auto run = PlayMenus(
        "wait 1   # the third network starts 0.1 s after the scene\n"
        "show\n"
        "tap =AdvertControls.ShowBanner\n"
        "show\n"
        "tap =AdvertControls.PreloadOrShowRewardedInterstitial   # none ready: one loads\n"
        "show\n"
        "wait 1.5\n"
        "tap =AdvertControls.PreloadOrShowRewardedInterstitial\n"
        "show\n"
        "wait 30.5\n"
        "show\n"
        "text Canvas/Home/TopBar/Cash\n"
        "log\n"
        "events\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> screens = Screens(run.out);
    // The checks below index the list up to 4, so a wrong count has to stop the test here.
    ASSERT_EQ(screens.size(), 5u) << run.out;
    const std::string banner = "banner: shown by the tertiary network\n";
    EXPECT_THAT(screens[0], Not(HasSubstr("banner:"))) << "no banner before it is asked for";
    EXPECT_THAT(screens[0], HasSubstr("button \"Sponsor banner\" (Canvas/Home/Sponsors/Banner)"));
    EXPECT_THAT(screens[0], HasSubstr("button \"Sponsored video\" (Canvas/Home/Sponsors/Video)"));
    EXPECT_THAT(screens[1], HasSubstr(banner));
    EXPECT_THAT(screens[2], Not(HasSubstr("advert on screen"))) << "the first tap only loads one";
    EXPECT_THAT(screens[3], HasSubstr("advert on screen: tertiary rewarded interstitial"));
    EXPECT_THAT(screens[3], HasSubstr(banner)) << "the banner stays under the video";
    // The last screen also holds the output of the `text`, `log` and `events` commands after it,
    // so this phrase must be absent from those too.
    EXPECT_THAT(screens[4], Not(HasSubstr("advert on screen")));
    EXPECT_THAT(screens[4], HasSubstr(banner));
    // The network's reward pays nothing: its rewarded interstitials are not the game's videos.
    EXPECT_THAT(run.out, HasSubstr("\n100\n"));
    // One pattern for all eight messages, so they must follow each other in this order with
    // nothing logged in between.
    EXPECT_THAT(run.out, HasSubstr("info: Showing banner ad\ninfo: BANNER_DISPLAYED\n"
                                   "info: Preloading rewarded ad...\ninfo: LOADED\n"
                                   "info: Showing rewarded ad...\ninfo: REWARDED_DISPLAYED\n"
                                   "info: REWARD_EARNED\ninfo: REWARDED_CLOSED\n"));
    EXPECT_THAT(run.out, HasSubstr("advert call: tertiary ShowBanner -10000 -50000\n"));
    EXPECT_THAT(run.out, HasSubstr("advert call: tertiary ShowRewardedInterstitial\n"));
    EXPECT_THAT(test::ShownProfile(dir, profile()), HasSubstr("Cash int 100\n"));

    // Without the network's key the same taps show nothing.
    ::unsetenv("OVERMATCH_SDK_KEY");
    // The taps and the 1.5 s wait are those of the first run, so the missing key is what makes the
    // difference. The checks read the whole output and need no splitting into screens.
    run = PlayMenus(
        "wait 1\n"
        "tap =AdvertControls.ShowBanner\n"
        "tap =AdvertControls.PreloadOrShowRewardedInterstitial\n"
        "wait 1.5\n"
        "tap =AdvertControls.PreloadOrShowRewardedInterstitial\n"
        "show\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, Not(HasSubstr("banner:")));
    EXPECT_THAT(run.out, Not(HasSubstr("advert on screen")));
}

TEST_F(MenusPlay, ExitEndsTheSessionCleanlyAndKeepsTheProfile) {
    auto run = PlayMenus(
        "tap Canvas/Home/Exit\n"
        "scene   # never reached: the game has quit\n");
    // Quitting counts as a proper end even with script commands left over: the status is 0, and
    // the output holds no answer from the `scene` line.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "the game quit; the session ends\n");
    EXPECT_EQ(run.err, "");
    const std::string shown = test::ShownProfile(dir, profile());
    EXPECT_THAT(shown, HasSubstr("Cash int 100\n"));
    EXPECT_THAT(shown, HasSubstr("PlayerName string \"Rook\"\n"));
    // SetUp does not write Energy, so this line shows that values the game added itself are kept
    // as well.
    EXPECT_THAT(shown, HasSubstr("Energy int 10\n"));
}

// A level button shows the chosen level's details, in the story chosen, with its Play.
TEST_F(MenusPlay, ChoosingALevelShowsItsDetailsAndPlayStartsIt) {
    // SetUp leaves story two at 1, and the first test shows that a story at 1 still has its second
    // level locked. At 3, level 2 can be chosen.
    test::SetProfileValues(dir, profile(), {{"LevelsOfStory_Two", "int", "3"}});
    auto run = PlayMenus(
        "tap Canvas/Home/Play\n"
        "tap Canvas/Levels/ChooseStory\n"
        "tap Canvas/Levels/StorySelection/StoryTwo\n"
        "tap Canvas/Levels/StoryTwo/Level_2\n"
        "wait 3   # the objective types itself\n"
        "show\n"
        "tap =LevelSelect.PlayLevel\n"
        "until LevelsOfStoryTwo/Level_2 active within 5   # story two's own level\n"
        "scene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json catalogue = test::ShippedJson("catalogue.json");
    // The expected texts come from the shipped catalogue, so a change of its figures needs no
    // change here. Its lists count from 0, which puts level 2 at index 1. The pattern is one
    // block, so the order of the lines counts too, and it stops at "[" to leave the button's
    // number open.
    EXPECT_THAT(run.out, HasSubstr("Canvas/Levels/Details\n"
                                   "  text \"Mission No. 2\"\n"
                                   "  text \"" +
                                   catalogue["levelObjectives_StoryTwo"][1].get<std::string>() +
                                   "\"\n"
                                   "  text \"Exp +" +
                                   std::to_string(catalogue["levelExperience_StoryTwo"][1].get<int>()) +
                                   "\"\n"
                                   "  text \"Reward " +
                                   std::to_string(catalogue["levelCash_StoryTwo"][1].get<int>()) +
                                   "\"\n"
                                   "  text \"Energy cost\"\n"
                                   "  text \"" +
                                   std::to_string(catalogue["energyCostOfLevel_StoryTwo"][1].get<int>()) +
                                   "\"\n"
                                   "  ["));
    EXPECT_THAT(run.out, HasSubstr("] button \"Play\" (Canvas/Levels/Details/Play)\n"));
    // Story two's level 2 is played in StoryOne_Levels: the scene goes by the level's number, not
    // by the story, so the scene's name does not tell which story is running. Map below does.
    EXPECT_THAT(run.out, HasSubstr("StoryOne_Levels (build index"));
    const std::string shown = test::ShownProfile(dir, profile());
    EXPECT_THAT(shown, HasSubstr("CurrentLevelOfStoryTwo int 2\n"));
    EXPECT_THAT(shown, HasSubstr("Map int 2\n"));
}

// A won level's Next goes on to the next level of the story being played, in the level scene
// that holds it, and leaves the story as it was: here across the first scene's last level.
TEST_F(MenusPlay, NextGoesOnInTheStoryBeingPlayedAcrossLevelScenes) {
    for (const std::string story : {"One", "Two"}) {
        SCOPED_TRACE(story);
        const std::string levels = story == "One" ? "Levels" : "LevelsOfStoryTwo";
        // Both passes share one profile. ShowLevelsOrHome is set to 0 so that the menus open on
        // the home screen, where the script's first tap is, whatever the pass before left there.
        // The 7 opens the level to be chosen.
        test::SetProfileValues(dir, profile(),
                               {{"LevelsOfStory_" + story, "int", "7"}, {"ShowLevelsOrHome", "int", "0"}});
        // Each `kill enemies` clears what is on the field, and three of them take the level
        // through its waves. The wait for the Completed screen must come before Next, whose button
        // belongs to a finished level.
        auto run = PlayMenus(
            "tap Canvas/Home/Play\n"
            "tap Canvas/Levels/ChooseStory\n"
            "tap Canvas/Levels/StorySelection/Story" +
            story +
            "\n"
            "tap Canvas/Levels/Story" +
            story +
            "/Level_7\n"
            "tap =LevelSelect.PlayLevel\n"
            "until " +
            levels +
            "/Level_7 active within 5\n"
            "scene\n"
            "kill enemies\nkill enemies\nkill enemies\n" +
            // Story one's level 7 ends with a drone, which goes by hits; story two's has none.
            std::string(story == "One" ? "damage Levels/Level_7/Enemies/Wave_3/Drone_1 3\n" : "") +
            "until Canvas/Completed active within 10   # a drone counts 2 s after it goes up\n"
            "tap =GameStateManager.NextButton\n"
            "until " +
            levels +
            "/Level_8 active within 10\n"
            "scene\n");
        ASSERT_EQ(run.status, 0) << run.err;
        // The first `scene` answers for level 7 and the second for level 8, so the change of scene
        // lies between these two levels in both stories.
        EXPECT_EQ(run.out, "StoryOne_Levels (build index " +
                               std::to_string(test::ShippedBuildIndex("StoryOne_Levels")) +
                               ")\n"
                               "StoryTwo_Levels (build index " +
                               std::to_string(test::ShippedBuildIndex("StoryTwo_Levels")) + ")\n");
        const std::string shown = test::ShownProfile(dir, profile());
        // Next moved the saved level from 7 to 8 under the key of the story being played, while
        // Map still names that story although the scene has changed.
        EXPECT_THAT(shown, HasSubstr("CurrentLevelOfStory" + story + " int 8\n"));
        EXPECT_THAT(shown, HasSubstr(story == "One" ? "Map int 1\n" : "Map int 2\n"));
    }
}

}  // namespace
}  // namespace overmatch
