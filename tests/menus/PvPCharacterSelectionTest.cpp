// The character shop of team battle: each opening shows the side's selected character, paging
// stops at both ends, buying takes the price once and does not select, the anti-terrorists
// share ownership and selection with the campaign shop, the menus' side from a control, the
// free coins and the no-video path.

#include "menus/PvPMenusWorld.h"

#include <gtest/gtest.h>

namespace overmatch::test {
namespace {

// The scene loads in SetUp with the shop still closed, so a test can change the profile first and
// the shop picks the values up when it opens.
class PvPCharacterSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { s.Load(); }
    // Opens the shop on `side`, as the side choice does.
    PvPCharacterSelection& Open(CharacterType side) {
        // The side has to be set before the screen opens, since opening is what picks the figures
        // and the selected character.
        s.shop().characterType = side;
        s.Open("Characters");
        return s.shop();
    }
    PvPMenusWorld s;
};

TEST_F(PvPCharacterSelectionTest, EachOpeningShowsTheSidesSelectedCharacterAndPagingStopsAtBothEnds) {
    // Character 1 is both selected and unlocked, 3 being the stored value for owned. Without the
    // unlock the Select button would not show.
    s.prefs().SetCurrentlySelectedTerroristCharacter(1);
    s.prefs().SetUnlockTerroristCharacter(1, 3);
    PvPCharacterSelection& shop = Open(CharacterType::Terrorists);
    // The bar between the two roots makes the empty right half visible: no anti-terrorist figure
    // may be shown.
    EXPECT_EQ(s.Shown("Terror") + "|" + s.Shown("Anti"), "Terror_1|");
    EXPECT_TRUE(s.Active("Canvas/Characters/Select"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Buy"));
    EXPECT_TRUE(s.Active("Canvas/Characters/RotHand"));
    EXPECT_TRUE(shop.cam.IsValid());

    struct Case {
        int from;
        bool next;
        int to;
    };
    // With three figures the valid indexes are 0 to 2. Previous from 0 stays at 0 and next from 2
    // stays at 2, so paging neither wraps round nor runs past the list.
    for (const Case c :
         {Case{0, false, 0}, Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 2}, Case{2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.next ? " next" : " previous"));
        shop.SelectCharacterByIndex(c.from);
        c.next ? shop.NextCharacter() : shop.PreviousCharacter();
        EXPECT_EQ(shop.currentCharacterIndex, c.to);
        EXPECT_EQ(s.Shown("Terror"), "Terror_" + std::to_string(c.to));
    }
    // The last case ended on character 1, whose terrorist price is 300; the anti-terrorist list
    // has 200 at that index.
    EXPECT_EQ(s.Text("Canvas/Characters/Price/Cash"), "300") << "the terrorists' own prices";

    // Closed on another character, it opens again on the selected one, with a fresh camera.
    shop.NextCharacter();
    s.Object("Canvas/Characters").SetActive(false);
    EXPECT_EQ(s.Shown("Terror"), "");
    EXPECT_FALSE(shop.cam.IsValid());
    s.Object("Canvas/Characters").SetActive(true);
    EXPECT_EQ(s.Shown("Terror"), "Terror_1");
    EXPECT_TRUE(shop.cam.IsValid());
}

TEST_F(PvPCharacterSelectionTest, BuyingTakesThePriceOnceDoesNotSelectAndOnlyTheAntiTerroristsReportIt) {
    struct Case {
        CharacterType side;
        int cash;
        bool bought;
        std::vector<std::string> events;
    };
    // Each side is tried with exactly the price of character 1 and with one less: 200 and 199,
    // then 300 and 299. A price equal to the cash must be accepted.
    const std::vector<Case> cases{
        {CharacterType::AntiTerrorists, 200, true, {"CharPvP_Unlock_Success"}},
        {CharacterType::AntiTerrorists, 199, false, {"CharPvP_Unlock_Failed"}},
        {CharacterType::Terrorists, 300, true, {}},
        {CharacterType::Terrorists, 299, false, {}},
    };
    for (const Case& c : cases) {
        const bool anti = c.side == CharacterType::AntiTerrorists;
        SCOPED_TRACE(testing::Message() << (anti ? "anti " : "terror ") << c.cash);
        // A fresh world for each case keeps one purchase or unlock from reaching the next.
        PvPMenusWorld w;
        w.prefs().SetCash(c.cash - 100);  // adds to the first run's 100
        w.Load();
        w.shop().characterType = c.side;
        w.Open("Characters");
        PvPCharacterSelection& shop = w.shop();
        shop.NextCharacter();
        // Loading and opening may log events of their own; dropping them lets the list below be
        // compared exactly.
        w.events->Clear();
        shop.BuyCharacter();
        EXPECT_EQ(w.prefs().GetCash(), c.bought ? 0 : c.cash);
        EXPECT_EQ(
            anti ? w.prefs().GetUnlockAntiTerroristCharacter(1) : w.prefs().GetUnlockTerroristCharacter(1),
            c.bought ? 3 : 0);
        EXPECT_EQ(
            anti ? w.prefs().GetUnlockTerroristCharacter(1) : w.prefs().GetUnlockAntiTerroristCharacter(1), 0)
            << "the other side is untouched";
        // A refusal shows the dialog and vibrates once, while a purchase does neither.
        EXPECT_EQ(w.Active("Canvas/Characters/NeedCash"), !c.bought);
        EXPECT_EQ(w.device->vibrations(), c.bought ? 0 : 1);
        EXPECT_EQ(w.Events(), c.events);
        EXPECT_EQ(w.Active("Canvas/Characters/Select"), c.bought);
        EXPECT_EQ(w.Active("Canvas/Characters/Buy"), !c.bought);
        EXPECT_EQ(w.Text("Canvas/Characters/TopBar/Cash"), std::to_string(c.bought ? 0 : c.cash));

        shop.BuyCharacter();
        EXPECT_EQ(w.prefs().GetCash(), c.bought ? 0 : c.cash) << "an owned character is not bought again";
        EXPECT_EQ(anti ? w.prefs().GetCurrentlySelectedAntiTerroristCharacter()
                       : w.prefs().GetCurrentlySelectedTerroristCharacter(),
                  0)
            << "buying does not select";
        // SelectCharacter is called whether or not the purchase went through, so the refused cases
        // show that it ignores a character that is not owned and leaves 0 selected.
        shop.SelectCharacter();
        EXPECT_EQ(anti ? w.prefs().GetCurrentlySelectedAntiTerroristCharacter()
                       : w.prefs().GetCurrentlySelectedTerroristCharacter(),
                  c.bought ? 1 : 0)
            << "only an owned character is selected";
    }
}

TEST_F(PvPCharacterSelectionTest, TheAntiTerroristsShareOwnershipAndSelectionWithTheCampaignShop) {
    s.prefs().SetCash(900);  // adds to the first run's 100
    PvPCharacterSelection& shop = Open(CharacterType::AntiTerrorists);
    // Character 2 costs 500, so 1000 drops to 500 here; the campaign shop later takes 200 for
    // character 1, which leaves 300.
    shop.SelectCharacterByIndex(2);
    shop.BuyCharacter();
    EXPECT_EQ(s.prefs().GetCash(), 500);
    s.Object("Canvas/Characters").SetActive(false);

    // The campaign shop shows it owned, buys another and selects it ...
    s.Object("Canvas/Campaign").SetActive(true);
    CharacterSelection& campaign = s.campaignShop();
    campaign.SelectCharacterByIndex(2);
    EXPECT_TRUE(s.Active("Canvas/Campaign/Select"));
    EXPECT_FALSE(s.Active("Canvas/Campaign/Buy"));
    campaign.SelectCharacterByIndex(1);
    campaign.BuyCharacter();
    campaign.SelectCharacter();
    EXPECT_EQ(s.prefs().GetCash(), 300);
    s.Object("Canvas/Campaign").SetActive(false);

    // ... and team battle opens on it, owned.
    s.Object("Canvas/Characters").SetActive(true);
    EXPECT_EQ(shop.currentCharacterIndex, 1);
    EXPECT_EQ(s.Shown("Anti"), "Anti_1");
    EXPECT_TRUE(s.Active("Canvas/Characters/Select"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Lock"));
}

TEST_F(PvPCharacterSelectionTest, SetCharacterTypeStoresTheMenusSideAndTurnsOnlyOnASideNumber) {
    PvPCharacterSelection& shop = s.shop();
    struct Case {
        int value;
        CharacterType side;
    };
    // The order matters. 2 turns the shop to the terrorists and 5 must leave it there; 1 turns it
    // back and 0 must leave it there. The profile takes the raw number every time, even 5 and 0.
    for (const Case c : {Case{2, CharacterType::Terrorists}, Case{5, CharacterType::Terrorists},
                         Case{1, CharacterType::AntiTerrorists}, Case{0, CharacterType::AntiTerrorists}}) {
        SCOPED_TRACE(c.value);
        shop.SetCharacterType(c.value);
        EXPECT_EQ(shop.characterType, c.side);
        EXPECT_EQ(s.prefs().GetCurrentlySelectedCharacterType(), c.value);
    }
}

TEST_F(PvPCharacterSelectionTest, FreeCoinsWithoutAVideoSaySoAndAWatchedOnePaysFiftyLeavingTheDialogOpen) {
    PvPCharacterSelection& shop = Open(CharacterType::Terrorists);
    // The dialog is opened by hand so the test can see that neither the message nor the reward
    // closes it.
    s.Object("Canvas/Characters/NeedCash").SetActive(true);
    shop.GetFreeCoins();
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    EXPECT_EQ(s.prefs().GetCash(), 100);
    EXPECT_TRUE(s.Active("Canvas/Characters/NeedCash"));

    // Runs the reward handler directly, as no video can play here: 100 becomes 150 and the top bar
    // follows at once.
    s.PayReward(RewardedVideoType::ForPvPCharacterSelection);
    EXPECT_EQ(s.prefs().GetCash(), 150);
    EXPECT_EQ(s.Text("Canvas/Characters/TopBar/Cash"), "150");
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
    EXPECT_TRUE(s.Active("Canvas/Characters/NeedCash"));
}

TEST_F(PvPCharacterSelectionTest, ASelectedCharacterTheSideDoesNotHaveShowsCharacterZeroAndNothingToBuy) {
    // 9 lies outside the three figures. The shop falls back to showing character 0 but offers
    // neither button, although character 0 is owned.
    s.prefs().SetCurrentlySelectedTerroristCharacter(9);
    PvPCharacterSelection& shop = Open(CharacterType::Terrorists);
    EXPECT_EQ(s.Shown("Terror"), "Terror_0");
    EXPECT_FALSE(s.Active("Canvas/Characters/Buy"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Select"));
    // The methods are called directly, past the hidden buttons, to show that they too do nothing
    // for such a selection.
    shop.BuyCharacter();
    shop.SelectCharacter();
    EXPECT_EQ(s.prefs().GetCash(), 100);
    EXPECT_EQ(s.prefs().GetCurrentlySelectedTerroristCharacter(), 9) << "the profile is never rewritten";
}

}  // namespace
}  // namespace overmatch::test
