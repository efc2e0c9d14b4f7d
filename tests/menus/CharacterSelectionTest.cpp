// The campaign character shop: each opening shows the selected character, paging stops at both
// ends, buying takes the price once and does not select, selecting needs ownership, the free
// coins and the no-video path, an index the content does not have, and the back button.

#include "menus/ShopsWorld.h"

#include "ads/VideoRewardTarget.h"
#include "platform/engine/core/Log.h"

#include <gtest/gtest.h>

namespace overmatch::test {
namespace {

// Each test gets a freshly loaded ShopsWorld, whose player starts with 100 cash, character 0
// selected and character 1 not owned.
class CharacterSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { s.Load(); }
    ShopsWorld s;
};

TEST_F(CharacterSelectionTest, EachOpeningShowsTheSelectedCharacterAndItsLockState) {
    // 3 is the value that a purchase stores for an owned character; 0 means not owned.
    s.prefs().SetUnlockAntiTerroristCharacter(1, 3);
    s.prefs().SetCurrentlySelectedAntiTerroristCharacter(1);
    CharacterSelection& shop = s.OpenCharacters();
    EXPECT_EQ(s.Shown("Figures"), "Soldier_1");
    EXPECT_TRUE(s.Active("Canvas/Characters/Select"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Buy"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Lock"));
    EXPECT_FALSE(s.Active("Canvas/Characters/Price"));
    EXPECT_TRUE(s.Active("Canvas/Characters/RotHand"));
    EXPECT_EQ(s.Text("Canvas/Characters/TopBar/Cash"), "100");
    ASSERT_TRUE(shop.cam.IsValid());

    // Character 2 is not owned, so the buy button, the lock and the price take the place of the
    // select button.
    shop.NextCharacter();
    EXPECT_EQ(s.Shown("Figures"), "Soldier_2");
    EXPECT_FALSE(s.Active("Canvas/Characters/Select"));
    EXPECT_TRUE(s.Active("Canvas/Characters/Buy"));
    EXPECT_TRUE(s.Active("Canvas/Characters/Lock"));
    EXPECT_TRUE(s.Active("Canvas/Characters/Price"));
    EXPECT_EQ(s.Text("Canvas/Characters/Price/Cash"), "500");

    // Closed on character 2, it opens again on the selected one, with a fresh camera.
    const Ref<GameObject> old = shop.cam;
    // Closing must clear the figure and the camera at once, before any frame runs.
    s.Object("Canvas/Characters").SetActive(false);
    EXPECT_EQ(s.Shown("Figures"), "");
    EXPECT_FALSE(shop.cam.IsValid());
    s.Object("Canvas/Characters").SetActive(true);
    s.world.Step();
    // Paging to character 2 changed only what was on show. The stored selection was still 1, and
    // opening reads that.
    EXPECT_EQ(shop.currentCharacterIndex, 1);
    EXPECT_EQ(s.Shown("Figures"), "Soldier_1");
    EXPECT_TRUE(shop.cam.IsValid());
    // The reference to the first camera is dead, so the screen made a new one and did not bring
    // the old one back.
    EXPECT_FALSE(old.IsValid());
}

TEST_F(CharacterSelectionTest, NextAndPreviousStopAtBothEnds) {
    CharacterSelection& shop = s.OpenCharacters();
    struct Case {
        int from;
        bool next;
        int to;
    };
    // The list has characters 0 to 2. Going back from 0 and forward from 2 must leave the index
    // where it is; the other cases move it by one.
    for (const Case c :
         {Case{0, false, 0}, Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 2}, Case{2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from << (c.next ? " next" : " previous"));
        shop.SelectCharacterByIndex(c.from);
        const Ref<GameObject> camera = shop.cam;
        // Taken after the jump to the starting character, so that only the press under test is
        // counted.
        const std::size_t clicks = s.Clicks();
        c.next ? shop.NextCharacter() : shop.PreviousCharacter();
        EXPECT_EQ(shop.currentCharacterIndex, c.to);
        EXPECT_EQ(s.Shown("Figures"), "Soldier_" + std::to_string(c.to));
        // A press at an end clicks as well, although the character does not change.
        EXPECT_EQ(s.Clicks(), clicks + 1);
        // The replaced camera is looked at only after a frame has run.
        s.world.Step();
        EXPECT_FALSE(camera.IsValid()) << "a fresh camera at the ends too";
        EXPECT_TRUE(shop.cam.IsValid());
    }
}

TEST_F(CharacterSelectionTest, BuyingAtExactlyThePriceSucceedsOneShortOpensTheDialog) {
    // Character 1 costs 200: the first amount is exactly enough, the second one short.
    for (const int cash : {200, 199}) {
        SCOPED_TRACE(cash);
        // A world of its own for each amount, so that the first purchase cannot touch the second
        // case.
        ShopsWorld w;
        w.Load();
        // SetCash adds to what is stored. The player starts with 100, so adding 200 - 100 gives
        // 200, and adding 199 - 100 gives 199.
        w.prefs().SetCash(cash - 100);
        CharacterSelection& shop = w.OpenCharacters();
        shop.NextCharacter();
        shop.BuyCharacter();
        const bool bought = cash == 200;
        EXPECT_EQ(w.prefs().GetCash(), bought ? 0 : cash);
        EXPECT_EQ(w.prefs().GetUnlockAntiTerroristCharacter(1), bought ? 3 : 0);
        EXPECT_EQ(w.prefs().GetCurrentlySelectedAntiTerroristCharacter(), 0) << "buying does not select";
        EXPECT_EQ(w.Active("Canvas/Characters/NeedCash"), !bought);
        // A refused purchase vibrates the device once, along with opening the dialog.
        EXPECT_EQ(w.device->vibrations(), bought ? 0 : 1);
        EXPECT_EQ(w.Events(), std::vector<std::string>{bought ? "CharCampaign_Unlock_Success"
                                                              : "CharCampaign_Unlock_Failed"});
        // The buttons change right after the purchase, without paging away and back.
        EXPECT_EQ(w.Active("Canvas/Characters/Select"), bought);
        EXPECT_EQ(w.Active("Canvas/Characters/Buy"), !bought);
        EXPECT_EQ(w.Active("Canvas/Characters/Lock"), !bought);
        EXPECT_EQ(w.Active("Canvas/Characters/Price"), !bought);
        EXPECT_EQ(w.Text("Canvas/Characters/TopBar/Cash"), std::to_string(bought ? 0 : cash));

        // A second purchase of what is owned takes nothing; the select button chooses it.
        shop.BuyCharacter();
        // With 199 this is simply a second refusal, so the cash is unchanged in both cases.
        EXPECT_EQ(w.prefs().GetCash(), bought ? 0 : cash);
        shop.SelectCharacter();
        EXPECT_EQ(w.prefs().GetCurrentlySelectedAntiTerroristCharacter(), bought ? 1 : 0)
            << "only an owned character is selected";
    }
}

TEST_F(CharacterSelectionTest, CashThatCannotBeReadBuysNothing) {
    CharacterSelection& shop = s.OpenCharacters();
    shop.NextCharacter();
    // Reads fail only from here on, after the screen has been opened and paged with readable
    // values.
    s.store->SetFailReads(true);
    shop.BuyCharacter();
    // Reads must work again before the checks, which go through the same store.
    s.store->SetFailReads(false);
    EXPECT_EQ(s.prefs().GetCash(), 100);
    EXPECT_EQ(s.prefs().GetUnlockAntiTerroristCharacter(1), 0);
    // Cash that cannot be read is not treated as too little cash: the dialog stays closed and the
    // log says why.
    EXPECT_FALSE(s.Active("Canvas/Characters/NeedCash"));
    EXPECT_TRUE(s.world.log().Contains("the stored cash cannot be read"));
}

TEST_F(CharacterSelectionTest, FreeCoinsWithoutAVideoSaySoAndAWatchedOnePaysFifty) {
    CharacterSelection& shop = s.OpenCharacters();
    // The dialog is opened by hand so that the press can be seen to close it.
    s.Object("Canvas/Characters/NeedCash").SetActive(true);
    shop.GetFreeCoins();
    EXPECT_FALSE(s.Active("Canvas/Characters/NeedCash"));
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    EXPECT_EQ(s.prefs().GetCash(), 100);

    // The reward as the advert manager pays it: by the kind and handler named for the video.
    s.Object("Canvas/Characters/NeedCash").SetActive(true);
    // The reward finds its screen by the name of its kind and its method by the name of the
    // handler. Renaming either one without the other side would break the payment, and this lookup
    // is what notices.
    const auto target = VideoRewardTargetOf(RewardedVideoType::ForCharacterSelection);
    ASSERT_TRUE(target);
    Component* screen = s.world.FindObjectOfKind(target->kindName);
    ASSERT_EQ(screen, &shop);
    const HandlerInfo* handler = screen->kind().FindHandler(target->handlerName);
    ASSERT_NE(handler, nullptr);
    handler->invoke(ToErased(screen), HandlerArgument{});
    // 100 + 50: the reward is added to the cash and does not replace it.
    EXPECT_EQ(s.prefs().GetCash(), 150);
    EXPECT_EQ(s.Text("Canvas/Characters/TopBar/Cash"), "150");
    EXPECT_EQ(s.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
    EXPECT_FALSE(s.Active("Canvas/Characters/NeedCash"));
}

TEST_F(CharacterSelectionTest, AnIndexTheListDoesNotHaveShowsCharacterZeroAndNothingToBuy) {
    // 3 is one past the last character and -1 is one before the first.
    for (const int index : {3, -1}) {
        SCOPED_TRACE(index);
        ShopsWorld w;
        w.Load();
        w.prefs().SetCurrentlySelectedAntiTerroristCharacter(index);
        // Makes 10100 in all, enough for any of the listed prices, so that a lack of money cannot
        // be what stops the purchase below.
        w.prefs().SetCash(10000);
        CharacterSelection& shop = w.OpenCharacters();
        EXPECT_EQ(w.Shown("Figures"), "Soldier_0");
        for (const char* part : {"Select", "Buy", "Lock", "Price"})
            EXPECT_FALSE(w.Active(std::string("Canvas/Characters/") + part)) << part;
        EXPECT_TRUE(w.world.log().Contains("no item " + std::to_string(index)));
        shop.BuyCharacter();
        shop.SelectCharacter();
        EXPECT_EQ(w.prefs().GetCash(), 10100);
        EXPECT_EQ(w.prefs().GetCurrentlySelectedAntiTerroristCharacter(), index) << "never rewritten";
        // Paging goes from the soldier on show, soldier 0.
        shop.NextCharacter();
        // 0 + 1, and not a step from the stored 3 or -1.
        EXPECT_EQ(shop.currentCharacterIndex, 1);
    }
}

TEST_F(CharacterSelectionTest, BackReturnsToTheOpeningScreenAndWithoutOneDoesNothing) {
    CharacterSelection& shop = s.OpenCharacters();
    // Without a screen to return to, the shop must stay open, or the player would be left with no
    // screen at all.
    shop.previousScreen.Reset();
    shop.GoToPreviousScreen();
    EXPECT_TRUE(s.Active("Canvas/Characters"));
    EXPECT_FALSE(s.Active("Canvas/Home"));
    EXPECT_TRUE(s.world.log().Contains("no previous screen"));

    // Stores the screen that the back button opens again; going back then closes the shop and
    // shows that screen.
    shop.TakeMyReference(&s.Object("Canvas/Home"));
    shop.GoToPreviousScreen();
    EXPECT_FALSE(s.Active("Canvas/Characters"));
    EXPECT_TRUE(s.Active("Canvas/Home"));
}

}  // namespace
}  // namespace overmatch::test
