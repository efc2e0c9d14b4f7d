// The shipped screens that cover the screen keep a player's touch from what lies behind them,
// as a phone's do.

#include "ShippedLevels.h"
#include "terminal/Screen.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace overmatch {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Present only while the player is at the first cover, and used as the control that must stay out
// of reach behind each covering screen.
constexpr std::string_view kMoveUp = "Levels/Level_1/Covers/Cover_1/Hud/MoveUp";

class CoveringPanels : public test::ShippedLevels {
protected:
    // The refusal expected for a button that is active and interactable but lies behind another
    // panel; it names the covering panel.
    std::string CoveredTap(std::string_view path, std::string_view cover) {
        return fmt::format("button \"{}\" cannot be used now: it is covered by \"{}\"", path, cover);
    }
    // Level 1 with the first cover reached and its Move up offered.
    void AtTheFirstCover() {
        Play(1);
        // The control appears only once the cover has been reached, so time has to run after the
        // level starts; 10 s is the upper limit, not a fixed delay.
        ASSERT_EQ(Run("until Levels/Level_1/Covers/Cover_1/Hud active within 10"), "");
    }
};

TEST_F(CoveringPanels, TheDifficultyDialogKeepsTheLevelButtonsBehindItFromStartingALevel) {
    ASSERT_TRUE(installed);
    // The profile is written before the Menus scene is loaded, so that the menu starts from these
    // values.
    prefs().SetIsPlayerNameSet(3);
    prefs().SetPlayerName("Rook");
    prefs().SetLevelsOfStory_One(2);
    ASSERT_TRUE(world.scenes().LoadNow("Menus"));
    world.Step(1);
    ASSERT_EQ(Run("tap Canvas/Home/Play"), "");
    ASSERT_EQ(Run("tap Canvas/Levels/Difficulty"), "");
    ASSERT_TRUE(Active("Canvas/Difficulty"));

    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(), HasSubstr("  [-] button \"Level 2\" (Canvas/Levels/StoryOne/Level_2) not usable: "
                                     "covered by Canvas/Difficulty\n"));
    // Only the dialog's own controls are numbered.
    const Screen screen = Screen::Capture(world);
    // With no controls at all the loop below would pass without checking anything. Control numbers
    // start at 1 and include the count itself.
    ASSERT_GT(screen.controlCount(), 0);
    for (int n = 1; n <= screen.controlCount(); ++n) {
        EXPECT_THAT(screen.ControlNumber(n)->gameObject().Path(), StartsWith("Canvas/Difficulty/"));
    }
    EXPECT_EQ(Run("tap Canvas/Levels/StoryOne/Level_2"),
              CoveredTap("Canvas/Levels/StoryOne/Level_2", "Canvas/Difficulty"));
    // The binding name is refused as well, so no way of naming the button gets round the dialog,
    // and the message still tells which button was found.
    EXPECT_EQ(
        Run("tap =LevelSelect.ChooseLevel:2"),
        "no usable button is bound to \"LevelSelect.ChooseLevel:2\" (\"Canvas/Levels/StoryOne/Level_2\" "
        "is, but it is covered by \"Canvas/Difficulty\")");
    // Gives a level start that was set off in spite of the refusal two seconds to show itself
    // before the scene and the profile are checked.
    EXPECT_EQ(Run("wait 2"), "");
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
    EXPECT_NE(prefs().GetCurrentLevelOfStoryOne(), 2);

    // With the dialog closed the same tap works, which shows that the cover alone was the reason
    // for the refusal.
    ASSERT_EQ(Run("tap Canvas/Difficulty/Close"), "");
    EXPECT_EQ(Run("tap Canvas/Levels/StoryOne/Level_2"), "");
    EXPECT_EQ(Run("tap =LevelSelect.PlayLevel"), "");
    EXPECT_EQ(Run("until Levels/Level_2 active within 5"), "");
}

TEST_F(CoveringPanels, TheCoversMoveUpIsCoveredByThePauseScreenAndTheFailedScreen) {
    struct Case {
        const char* what;
        // May lie deeper than the cover: for time over it is the TimesUp part, while the refusal
        // names Canvas/Failed, the panel around it.
        const char* shown;  // what must be on screen
        const char* cover;
        std::function<void()> toScreen;
    };
    const Case cases[] = {
        {"paused", "Canvas/PauseScreen", "Canvas/PauseScreen",
         [&] { ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), ""); }},
        {"failed", "Canvas/Failed", "Canvas/Failed",
         [&] {
             // The failed screen does not come up at once after the death, so time is allowed to
             // pass before it is looked for.
             ASSERT_EQ(Run("kill player"), "");
             ASSERT_EQ(Run("wait 3.3"), "");
         }},
        {"time over", "Canvas/Failed/TimesUp", "Canvas/Failed",
         [&] {
             // Leaves 0.1 s on the level's clock, which the wait of 0.2 s then runs past.
             GameStateManager::instance(world)->minutes = 0;
             GameStateManager::instance(world)->seconds = 0.1f;
             ASSERT_EQ(Run("wait 0.2"), "");
         }},
    };
    for (const Case& c : cases) {
        // Level 1 is started afresh for each row, because the row before left it paused or failed.
        AtTheFirstCover();
        c.toScreen();
        ASSERT_TRUE(Active(c.shown)) << c.what;
        out.str("");
        ASSERT_EQ(Run("show"), "");
        const std::string line =
            fmt::format("  [-] button \"Move up\" ({}) not usable: covered by {}\n", kMoveUp, c.cover);
        EXPECT_THAT(out.str(), HasSubstr(line)) << c.what;
        EXPECT_EQ(Run(fmt::format("tap {}", kMoveUp)), CoveredTap(kMoveUp, c.cover)) << c.what;
        // A successful tap hides this control, as the end of the test shows, so its still being
        // active proves that the refused tap did nothing.
        EXPECT_TRUE(Active(kMoveUp)) << c.what;
    }
    // Resumed, the cover's control can be used again.
    AtTheFirstCover();
    ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
    ASSERT_EQ(Run("tap Canvas/PauseScreen/Resume"), "");
    EXPECT_EQ(Run(fmt::format("tap {}", kMoveUp)), "");
    EXPECT_FALSE(Active(kMoveUp));
}

// A covering panel that is not one of the level's own screens stops the fight as they do.
TEST_F(CoveringPanels, AnyCoveringPanelKeepsTheShotsAndTheFireKeyFromThePlay) {
    AtTheFirstCover();
    // Switched on directly, without the pause or failure that brings up the level's own screens,
    // so only the covering itself can hold back the shots.
    Object("Canvas/Rate").SetActive(true);
    EXPECT_EQ(Run("shoot enemies"), "shoot cannot be done now: the screen is covered by \"Canvas/Rate\"");
    EXPECT_EQ(Run("key Fire1"), "key \"Fire1\" cannot be used now: the screen is covered by \"Canvas/Rate\"");
    // Some frames are run before the reading, so that an effect of either refused command that
    // came late would still be noticed in the text.
    ASSERT_EQ(Run("frames 5"), "");
    EXPECT_EQ(Run("text Canvas/Gameplay"), "");
    EXPECT_THAT(out.str(), HasSubstr("12/12\n"));
}

}  // namespace
}  // namespace overmatch
