// The menus of team battle: the home screen shows the menus' side and makes team battle the
// mode, the terrorist lock, the side choice's profile writes and its seeded delay, the map
// choice with its match size, the way back to the campaign, and both screens' free coins.

#include "menus/PvPMenusWorld.h"

#include "battle/PvPMatchChoice.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/math/Random.h"

#include <gtest/gtest.h>

namespace overmatch::test {
namespace {

// The home screen is active in the scene and does its work on load, so each case writes its
// profile before Load.
TEST(PvPMainMenuTest, OpeningMakesTeamBattleTheModeAndShowsTheMenusSidesSelectedCharacter) {
    struct Case {
        int side;
        std::string shown;
    };
    // The two sides have different characters selected, 2 and 1, so the shown figure proves both
    // the side and the index.
    for (const Case& c : {Case{1, "Anti_2"}, Case{2, "Terror_1"}, Case{0, "Anti_2"}}) {
        SCOPED_TRACE(c.side);
        PvPMenusWorld w;
        w.prefs().SetMode(1);
        w.prefs().SetCurrentlySelectedCharacterType(c.side);
        w.prefs().SetCurrentlySelectedAntiTerroristCharacter(2);
        w.prefs().SetCurrentlySelectedTerroristCharacter(1);
        // Simulates arriving from a paused scene; opening the home screen must set time running at
        // 1 again.
        w.world.SetTimeScale(0);
        w.Load();
        EXPECT_EQ(w.prefs().GetMode(), PlayerPrefsManager::TeamBattleMode);
        EXPECT_EQ(w.Shown("Anti") + w.Shown("Terror"), c.shown) << "0 leaves the default side";
        EXPECT_TRUE(w.home().cam.IsValid());
        EXPECT_EQ(w.Text("Canvas/Home/TopBar/Cash"), "100");
        EXPECT_EQ(w.world.timeScale(), 1.0f);
        EXPECT_EQ(w.Events(), std::vector<std::string>{"PvP_Menu_Stars"});

        w.Object("Canvas/Home").SetActive(false);
        EXPECT_EQ(w.Shown("Anti") + w.Shown("Terror"), "");
        EXPECT_FALSE(w.home().cam.IsValid());
    }
}

TEST(PvPSquadSelectionTest, TheTerroristsUnlockAtTheSecondWin) {
    // 0 and 1 lie below the limit of two wins and 2 is exactly on it, so the unlock has to include
    // the limit itself.
    for (const int wins : {0, 1, 2}) {
        SCOPED_TRACE(wins);
        PvPMenusWorld w;
        w.prefs().SetPvPCounter(wins);
        w.Load();
        w.Open("Squad");
        w.squad().SelectTerrorist();
        const bool open = wins >= 2;
        // While locked, the match side keeps 0 and the menus' side keeps the 1 given by the
        // starting profile, so a refused choice writes neither.
        EXPECT_EQ(w.prefs().GetPvPType(), open ? 2 : 0);
        EXPECT_EQ(w.prefs().GetCurrentlySelectedCharacterType(), open ? 2 : 1);
        EXPECT_EQ(w.Active("Canvas/Squad/Terrorist"), !open);
        EXPECT_EQ(w.Active("Canvas/Squad/SelectedTerrorist"), open);
        EXPECT_EQ(w.Active("Canvas/Squad/DummyLoading"), open);
        EXPECT_EQ(w.Active("Canvas/Dialog/Panel"), !open);
        if (!open) {
            EXPECT_EQ(w.Text("Canvas/Dialog/Panel/Text"),
                      "Win 2 PvP Matches as Anti-Terrorists to Play this mode.");
        }
        EXPECT_EQ(w.shop().characterType, open ? CharacterType::Terrorists : CharacterType::AntiTerrorists);
        // The delay is drawn between 2 and 3 seconds, so 3.1 outlasts any draw. The locked cases
        // wait as well, to show that no shop opens late.
        w.world.Advance(3.1);
        EXPECT_EQ(w.Active("Canvas/Characters"), open);
        EXPECT_EQ(w.Active("Canvas/Squad"), !open);
        if (open) {
            EXPECT_EQ(w.Shown("Terror"), "Terror_0");
        }
    }
}

TEST(PvPSquadSelectionTest, ASideIsStoredAtOnceAndItsShopOpensAfterTheSeededDelay) {
    for (const bool anti : {true, false}) {
        SCOPED_TRACE(anti);
        PvPMenusWorld w;
        w.prefs().SetPvPCounter(2);
        // Starts on the opposite side so that the value checked below can only come from the
        // choice.
        w.prefs().SetCurrentlySelectedCharacterType(anti ? 2 : 1);
        w.Load();
        w.Open("Squad");
        // Seeding comes after loading and opening and right before the choice. The local generator
        // then predicts the delay as the first draw after seed 7; any draw in between would shift
        // the sequence and the expected time.
        w.world.random().Seed(7);
        const double delay = static_cast<double>(Random(7).Range(2.0f, 3.0f));
        anti ? w.squad().SelectAntiTerrorist() : w.squad().SelectTerrorist();
        EXPECT_EQ(w.prefs().GetPvPType(), anti ? 1 : 2);
        EXPECT_EQ(w.prefs().GetCurrentlySelectedCharacterType(), anti ? 1 : 2);
        EXPECT_EQ(w.Events().back(), anti ? "Blue_Team_Selected" : "Red_Team_Selected");
        EXPECT_EQ(w.Active(anti ? "Canvas/Squad/SelectedAnti" : "Canvas/Squad/SelectedTerrorist"), true);

        // The two advances end 0.05 seconds before and 0.05 seconds after the predicted delay,
        // which ties the switch of screens to that draw.
        w.world.Advance(delay - 0.05);
        EXPECT_TRUE(w.Active("Canvas/Squad"));
        EXPECT_FALSE(w.Active("Canvas/Characters"));
        w.world.Advance(0.1);
        EXPECT_FALSE(w.Active("Canvas/Squad"));
        EXPECT_TRUE(w.Active("Canvas/Characters"));
        EXPECT_EQ(w.Shown(anti ? "Anti" : "Terror"), anti ? "Anti_0" : "Terror_0");

        // Opened again, the side screen shows both buttons unselected and no loading.
        w.Object("Canvas/Characters").SetActive(false);
        w.Object("Canvas/Squad").SetActive(true);
        EXPECT_TRUE(w.Active("Canvas/Squad/Anti"));
        EXPECT_TRUE(w.Active("Canvas/Squad/Terrorist"));
        EXPECT_FALSE(w.Active("Canvas/Squad/SelectedAnti"));
        EXPECT_FALSE(w.Active("Canvas/Squad/SelectedTerrorist"));
        EXPECT_FALSE(w.Active("Canvas/Squad/DummyLoading"));
    }
}

// Back while the side screen loads: the shop does not open later over the screen the player
// went back to.
TEST(PvPSquadSelectionTest, LeavingTheSideScreenBeforeTheDelayKeepsTheShopShut) {
    PvPMenusWorld w;
    w.Load();
    w.Open("Squad");
    w.squad().SelectAntiTerrorist();
    w.Object("Canvas/Squad").SetActive(false);
    w.Object("Canvas/Home").SetActive(true);
    // Longer than the longest possible delay of 3 seconds, so a pending switch would have happened
    // by now.
    w.world.Advance(3.5);
    EXPECT_FALSE(w.Active("Canvas/Characters"));
    EXPECT_TRUE(w.Active("Canvas/Home"));
    EXPECT_EQ(w.prefs().GetPvPType(), 1) << "the choice itself stays stored";
}

TEST(PvPEnvironmentSelectionTest, AMapButtonStoresItsSizeLogsTheMapAndLoadsIt) {
    PvPMenusWorld w;
    w.Load();
    w.Open("Maps");
    EXPECT_EQ(w.Events().back(), "PvPEnvironment_Open");
    // A size no match has clears the choice: the scene plays its own.
    w.maps().MatchSize("6v6");
    EXPECT_FALSE(w.world.State<PvPMatchChoice>().matchType.has_value());
    EXPECT_TRUE(w.world.log().Contains("no match size \"6v6\""));

    // The size is stored before the map is chosen, since choosing the map starts the load.
    w.maps().MatchSize("3v3");
    w.maps().LevelName(SceneName("PvP_Desert"));
    EXPECT_EQ(w.Events().back(), "PvPEnvironment_PvP_Desert");
    EXPECT_EQ(w.world.State<PvPMatchChoice>().matchType, MatchType::_3v3);
    // Checked before any frame runs, while the menu scene and its loading panel still exist.
    EXPECT_TRUE(w.Active("Canvas/Maps/Loading"));
    // Gives the load five frames to finish.
    w.world.Step(5);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "PvP_Desert");
}

TEST(PvPMainMenuTest, BackToCampaignLoadsTheCampaignMenus) {
    PvPMenusWorld w;
    w.Load();
    w.home().BackToCampaign();
    // The target name comes from campaignSceneName, which the test scene sets to "Menus".
    w.world.Step(5);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "Menus");
}

TEST(PvPMainMenuTest, FreeCoinsWithoutAVideoSaySoAndAWatchedOnePaysFifty) {
    PvPMenusWorld w;
    w.Load();
    w.home().GetFreeCoins();
    EXPECT_EQ(w.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    EXPECT_EQ(w.prefs().GetCash(), 100);
    w.PayReward(RewardedVideoType::ForPvPMainMenu);
    EXPECT_EQ(w.prefs().GetCash(), 150);
    EXPECT_EQ(w.Text("Canvas/Home/TopBar/Cash"), "150");
    EXPECT_EQ(w.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
}

}  // namespace
}  // namespace overmatch::test
