// The gun shop: its opening on tab 0, the tabs and their highlight, the statistics, that only
// the select button changes the player's gun, buying at the price and one short, the free
// coins, an index the content does not have, the showcase and the back button.

#include "menus/ShopsWorld.h"

#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Slider.h"

#include <gtest/gtest.h>

namespace overmatch::test {
namespace {

class GearSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { s.Load(); }

    // The three figures as the labels show them, in the order ammo, recoil, damage, joined for a
    // single comparison.
    std::string Stats() {
        return s.Text("Canvas/Shop/Ammo/Value") + " " + s.Text("Canvas/Shop/Recoil/Value") + " " +
               s.Text("Canvas/Shop/Damage/Value");
    }
    // The index of the highlighted tab background, -1 for none, -2 for more than one.
    int Highlighted() {
        int found = -1;
        for (std::size_t i = 0; i < s.guns().gunBG.size(); ++i) {
            // The first match stores its index. A second one turns it into -2, which further
            // matches leave as it is.
            if (s.guns().gunBG[i]->sprite == "selected") found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }

    ShopsWorld s;
};

TEST_F(GearSelectionTest, TheShopOpensOnTabZeroAndKeepsThePlayersGun) {
    // Owned and selected, so the shop would have a reason to open on gun 4 and must open on gun 0
    // all the same.
    s.prefs().SetUnlockGun(4, 3);
    s.prefs().SetCurrentlySelectedGun(4);
    GearSelection& shop = s.OpenGuns();
    EXPECT_EQ(shop.currentGunIndex, 0);
    EXPECT_EQ(s.Shown("Guns"), "Gun_0");
    EXPECT_EQ(Stats(), "30 20 40");
    EXPECT_FLOAT_EQ(s.Object("Canvas/Shop/Recoil/Bar").GetComponent<Slider>()->value(), 0.55f);
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(s.Clicks(), 1u);
    EXPECT_TRUE(s.Active("Canvas/Shop/RotHand"));
    EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 4) << "opening the shop never loses the player's gun";
}

TEST_F(GearSelectionTest, ATabShowsItsGunAndOnlyTheSelectButtonChoosesIt) {
    GearSelection& shop = s.OpenGuns();
    struct Case {
        int tab;
        const char* stats;
        int highlighted;
    };
    // There are more guns than highlighted backgrounds: guns 9 and 11 both light background 8, the
    // last one used here, while 3 and 7 light their own.
    for (const Case c : {Case{3, "100 10 60", 3}, Case{7, "100 10 60", 7}, Case{9, "40 16 50", 8},
                         Case{11, "100 10 60", 8}}) {
        SCOPED_TRACE(c.tab);
        shop.ChangeImageForSelected(c.tab);
        EXPECT_EQ(s.Shown("Guns"), "Gun_" + std::to_string(c.tab));
        EXPECT_EQ(Stats(), c.stats);
        EXPECT_EQ(Highlighted(), c.highlighted);
        // Gun n costs 100 times n in this content, so gun 9 reads 900.
        EXPECT_EQ(s.Text("Canvas/Shop/Price/Cash"), std::to_string(100 * c.tab));
        EXPECT_TRUE(s.Active("Canvas/Shop/Buy"));
        EXPECT_FALSE(s.Active("Canvas/Shop/Select"));
        // The button is hidden, but the call must check the ownership itself and leave gun 0
        // selected.
        shop.SelectCharacter();
        EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 0) << "a gun not owned is never selected";
    }
    // The ownership changes behind the screen's back, so the tab is opened again below before the
    // gun is selected.
    s.prefs().SetUnlockGun(9, 3);
    shop.ChangeImageForSelected(9);
    EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 0) << "a tab only shows";
    shop.SelectCharacter();
    EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 9);

    // Next and Previous stop at both ends.
    shop.NextCharacter();
    // From gun 9 the three presses go to 10, to 11, and then stay at 11, the last one.
    shop.NextCharacter();
    shop.NextCharacter();
    EXPECT_EQ(shop.currentGunIndex, 11);
    shop.SelectCharacterByIndex(0);
    shop.PreviousCharacter();
    EXPECT_EQ(shop.currentGunIndex, 0);
    EXPECT_EQ(s.Shown("Guns"), "Gun_0");
}

TEST_F(GearSelectionTest, BuyingAtExactlyThePriceSucceedsOneShortOpensTheDialog) {
    // Gun 3 costs 300: the first amount is exactly enough, the second one short.
    for (const int cash : {300, 299}) {
        SCOPED_TRACE(cash);
        ShopsWorld w;
        w.Load();
        // SetCash adds to the 100 the player starts with, which makes 300 and 299.
        w.prefs().SetCash(cash - 100);
        GearSelection& shop = w.OpenGuns();
        shop.ChangeImageForSelected(3);
        shop.BuyCharacter();
        const bool bought = cash == 300;
        EXPECT_EQ(w.prefs().GetCash(), bought ? 0 : cash);
        EXPECT_EQ(w.prefs().GetUnlockGun(3), bought ? 3 : 0);
        EXPECT_EQ(w.prefs().GetCurrentlySelectedGun(), 0) << "buying does not select";
        EXPECT_EQ(w.Active("Canvas/Shop/NeedCash"), !bought);
        EXPECT_EQ(w.device->vibrations(), bought ? 0 : 1);
        // A refusal here reports two events in this order, while the character shop reports a
        // single one.
        const std::vector<std::string> expected =
            bought ? std::vector<std::string>{"Gun_Unlock_Success"}
                   : std::vector<std::string>{"Gun_Unlock_Failed", "Gun_Unlock_Coins_Open"};
        EXPECT_EQ(w.Events(), expected);
        EXPECT_EQ(w.Active("Canvas/Shop/Select"), bought);
        EXPECT_EQ(w.Active("Canvas/Shop/Buy"), !bought);
        EXPECT_EQ(w.Text("Canvas/Shop/TopBar/Cash"), std::to_string(bought ? 0 : cash));
    }
}

TEST_F(GearSelectionTest, FreeCoinsWithoutAVideoSaySoAndReportThePressAndAWatchedOnePaysFifty) {
    GearSelection& shop = s.OpenGuns();
    // Opened by hand, so that the press can be seen to close it.
    s.Object("Canvas/Shop/NeedCash").SetActive(true);
    shop.GetFreeCoins();
    EXPECT_FALSE(s.Active("Canvas/Shop/NeedCash"));
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    // The press is reported even though no video was there to show.
    EXPECT_EQ(s.Events(), std::vector<std::string>{"Gun_Unlock_Coins_Yes"});

    s.Object("Canvas/Shop/NeedCash").SetActive(true);
    // The reward handler is called directly here, as if a video had been watched to its end.
    shop.YesGunSelectionReward();
    EXPECT_EQ(s.prefs().GetCash(), 150);
    EXPECT_EQ(s.Text("Canvas/Shop/TopBar/Cash"), "150");
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
    EXPECT_FALSE(s.Active("Canvas/Shop/NeedCash"));
}

TEST_F(GearSelectionTest, AGunTheListDoesNotHaveShowsGunZeroKeepsTheStatisticsAndSellsNothing) {
    GearSelection& shop = s.OpenGuns();
    // Gun 5 comes first because its figures, 40 16 50, differ from gun 0's 30 20 40. If the
    // fallback wrote gun 0's statistics, the check below would see it.
    shop.ChangeImageForSelected(5);
    s.prefs().SetCash(100000);  // enough for any gun
    // 12 is one past the last gun, and -3 lies before the first.
    for (const int gun : {12, -3}) {
        SCOPED_TRACE(gun);
        shop.SelectCharacterByIndex(gun);
        EXPECT_EQ(s.Shown("Guns"), "Gun_0");
        EXPECT_EQ(Stats(), "40 16 50") << "gun 5's, left as they were";
        for (const char* part : {"Select", "Buy", "Lock", "Price"})
            EXPECT_FALSE(s.Active(std::string("Canvas/Shop/") + part)) << part;
        shop.BuyCharacter();
        shop.SelectCharacter();
        // 100 + 100000: nothing was charged, although gun 0 is on show and the money would do.
        EXPECT_EQ(s.prefs().GetCash(), 100100);
        EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 0);
        EXPECT_TRUE(s.world.log().Contains("no item " + std::to_string(gun)));
    }
    // A stored gun the shop does not have opens on tab 0 as ever, and stays stored.
    s.prefs().SetCurrentlySelectedGun(40);
    // Closing and opening again runs the opening path with the stored gun 40.
    s.Object("Canvas/Shop").SetActive(false);
    s.Object("Canvas/Shop").SetActive(true);
    EXPECT_EQ(s.Shown("Guns"), "Gun_0");
    EXPECT_EQ(s.prefs().GetCurrentlySelectedGun(), 40);
}

TEST_F(GearSelectionTest, TheShowcasePagesThroughEveryGunAndGivesEachButtonItsOwnStateBack) {
    GearSelection& shop = s.OpenGuns();
    Button& play = *s.Object("Canvas/Home/Play").GetComponent<Button>();
    s.Object("Canvas/Home").SetActive(true);  // the home screen's buttons are found too
    // This button is not interactable from the start, which tells giving back a saved state apart
    // from simply switching every button on.
    Button& meter = *s.Object("Canvas/Home/Meter").GetComponent<Button>();
    Button& buy = *s.Object("Canvas/Shop/Buy").GetComponent<Button>();
    Button& select = *s.Object("Canvas/Shop/Select").GetComponent<Button>();
    // Starts the showcase, which holds the buttons of the whole world and not only those of the
    // shop.
    shop.ForTurorial();
    EXPECT_TRUE(shop.showcaseRunning());
    EXPECT_FALSE(play.interactable);
    EXPECT_FALSE(buy.interactable) << "hidden at the start, held all the same";
    EXPECT_FALSE(select.interactable);
    // The second call must be refused. Saving the states again while the buttons are held would
    // record them all as unusable and give them back that way.
    shop.ForTurorial();
    EXPECT_TRUE(s.world.log().Contains("the showcase is running already"));

    // Each gun is shown for 1.5 s, so at 1.6 s the second one is up.
    s.world.Advance(1.6);
    EXPECT_EQ(s.Shown("Guns"), "Gun_1");
    // 16.6 s in all: gun 11 came on at 11 x 1.5 = 16.5 s.
    s.world.Advance(15.0);
    EXPECT_EQ(s.Shown("Guns"), "Gun_11");
    EXPECT_TRUE(shop.showcaseRunning()) << "12 guns of 1.5 s each take 18 s";
    // 18.1 s in all, just past the end of the last gun at 18 s.
    s.world.Advance(1.5);
    EXPECT_FALSE(shop.showcaseRunning());
    // The showcase ends on the gun it set out from.
    EXPECT_EQ(shop.currentGunIndex, 0);
    EXPECT_EQ(s.Shown("Guns"), "Gun_0");
    EXPECT_TRUE(play.interactable);
    EXPECT_TRUE(buy.interactable);
    EXPECT_TRUE(select.interactable);
    EXPECT_FALSE(meter.interactable) << "a button that was never usable stays so";

    // Closed half-way, the shop gives the buttons back at once.
    shop.ForTurorial();
    // Well inside the 18 s, so it is the closing and not the end of the run that has to give the
    // buttons back.
    s.world.Advance(3.0);
    // No frame follows before the checks: the closing itself stops the showcase.
    s.Object("Canvas/Shop").SetActive(false);
    EXPECT_FALSE(shop.showcaseRunning());
    EXPECT_TRUE(play.interactable);
    EXPECT_FALSE(meter.interactable);
}

TEST_F(GearSelectionTest, BackReturnsToTheOpeningScreenAndWithoutOneDoesNothing) {
    GearSelection& shop = s.OpenGuns();
    // With no screen to return to, the back button only logs and the shop stays open.
    shop.previousScreen.Reset();
    shop.GoToPreviousScreen();
    EXPECT_TRUE(s.Active("Canvas/Shop"));
    EXPECT_TRUE(s.world.log().Contains("no previous screen"));
    // Names the screen to return to, after which the same call swaps the two screens.
    shop.TakeMyReference(&s.Object("Canvas/Home"));
    shop.GoToPreviousScreen();
    EXPECT_FALSE(s.Active("Canvas/Shop"));
    EXPECT_TRUE(s.Active("Canvas/Home"));
}

}  // namespace
}  // namespace overmatch::test
