// The advert manager's rewarded videos: which network's video an offer shows, how the way a video
// ended decides its reward, and which screen is paid (the one that asked, if it is still open).

#include "AdsManagerTest.h"

#include "ads/Adverts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::AdsManagerTest;
using test::CallsStartingWith;
using test::FakeGearSelection;
using test::FakeLevelSelect;
using test::FakeMainMenu;

// Follows a rewarded video from the offer, through the network that shows it, to the screen that
// is paid. An offer stores the reward type and shows a primary video if there is one, otherwise a
// secondary one; the ending then decides whether the screen that asked gets its reward. Fake
// screens count what they receive, and the log tells why a reward was withheld. The tables give
// each case its own world, except where DispatchVideoReward is called directly to check how a type
// leads to a screen.
TEST_F(AdsManagerTest, APrimaryVideoWinsOverALoadedSecondaryOneWhichStaysForTheNextOffer) {
    StartUp();
    ASSERT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(OnScreenNetwork(), "primary");
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashMainMenu);
    UsePrimaryRewarded(false);  // its reload after this video brings nothing
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 1);
    // The first offer left the secondary video untouched, so the second offer can show it at once
    // without a new request.
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_FALSE(manager->IsPrimaryRewardedAdAvailable());
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(OnScreenNetwork(), "secondary");
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 2);
}

TEST_F(AdsManagerTest, WithoutAVideoTheOfferFailsAndLeavesTheTypeAlone) {
    // Both ways of having no video are used: the primary network has nothing to offer, and the
    // secondary one reports a load error.
    ads.settings.primary.rewarded = SimulatedAdSupply::None;
    ads.settings.secondary.rewarded = SimulatedAdSupply::Fail;
    StartUp();
    EXPECT_TRUE(
        world.log().Contains("RewardedVideo ad failed to load with error: " + ads.settings.loadError));
    // Set to a different type than the offer below, so that a failed offer that stored its type
    // would be noticed.
    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect);
    EXPECT_EQ(OnScreenNetwork(), "none");
}

// The two networks judge an early exit differently. The primary one pays only for a video watched
// to its end, while the secondary one pays for any close, early or not. An advert that vanishes
// without an ending pays nothing on either.
TEST_F(AdsManagerTest, TheRewardDependsOnHowTheVideoEndedOnEachNetwork) {
    struct Case {
        const char* name;
        bool primary;
        SimulatedViewer viewer;
        int rewards;
        const char* logged;
    };
    const Case cases[] = {
        {"primary watched", true, SimulatedViewer::Watch, 1, ""},
        {"primary skipped", true, SimulatedViewer::Skip, 0, ""},
        {"primary closed early", true, SimulatedViewer::Close, 0, ""},
        {"primary gone without an end", true, SimulatedViewer::Vanish, 0, ""},
        {"secondary watched", false, SimulatedViewer::Watch, 1, "Rewarded video ad validated by server"},
        {"secondary closed after a few seconds", false, SimulatedViewer::Close, 1,
         "Rewarded video ad did close."},
        {"secondary activity gone without a close", false, SimulatedViewer::Vanish, 0,
         "Game should resume. User should not get a reward."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        a.settings.viewer = c.viewer;
        // Viewers who close, skip or lose the video leave after 3 s instead of staying to its end.
        a.settings.leaveAfterSeconds = 3.0;
        test::SpawnManager(w);
        FakeMainMenu& screen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        ASSERT_EQ(a.onScreen()->network, c.primary ? "primary" : "secondary");
        w.Advance(a.settings.rewardedSeconds + 1.0);
        EXPECT_FALSE(a.onScreen());
        EXPECT_EQ(screen.rewards, c.rewards);
        // The log is searched only for the cases that name a line to find.
        if (*c.logged) {
            EXPECT_TRUE(w.log().Contains(c.logged));
        }
    }
}

TEST_F(AdsManagerTest, ALateRewardGoesToTheScreenThatAskedForThatVideoNotToTheNextOneThatAsks) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    // The main menu's video comes from the secondary network; its close arrives 5 s after the
    // player left it, by which time the level selection has asked for a primary video.
    ads.settings.viewer = SimulatedViewer::Close;
    ads.settings.closingDelaySeconds = 5.0;
    // The secondary video is shown directly, because the primary one is also ready and an offer
    // would choose it. The type is set first, as the show is tied to the screen it names.
    manager->SetRewardedVideoType(RewardedVideoType::ForCashMainMenu);
    manager->ShowSecondaryRewardedVideo();
    ASSERT_EQ(OnScreenNetwork(), "secondary");
    // Just after the viewer left: the screen is free, but the close is still 4.95 s away.
    world.Advance(ads.settings.leaveAfterSeconds + 0.05);
    ASSERT_EQ(OnScreenNetwork(), "none");
    ASSERT_EQ(menu->rewards, 0);

    ads.settings.viewer = SimulatedViewer::Watch;
    // This replaces the manager's current type while the menu's close is pending. If the reward
    // followed the current type, the late close would pay the level selection.
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashLevelSelect));
    ASSERT_EQ(OnScreenNetwork(), "primary");
    // Passes the 4.95 s left, so the menu's close has now arrived.
    world.Advance(5.0);
    EXPECT_EQ(menu->rewards, 1) << "the late close pays the main menu that asked for it";
    EXPECT_EQ(levels.rewards, 0);
    // The delay setting still applies to this second video, so its report also needs the extra 5
    // s.
    FinishAdvert(ads.settings.closingDelaySeconds);
    EXPECT_EQ(menu->rewards, 1);
    EXPECT_EQ(levels.rewards, 1);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect);
}

// The manager disappears one second into an advert. The advert still has to end and release the
// game, although nobody is left to take its reward.
TEST_F(AdsManagerTest, DestroyingTheManagerWhileAnAdvertShowsPaysNothingAndLetsTheGameGoOn) {
    struct Case {
        const char* name;
        bool primary;
        bool rewarded;
    };
    const Case cases[] = {
        {"primary rewarded video", true, true},
        {"secondary rewarded video", false, true},
        {"secondary interstitial", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        AdsManager& live = test::SpawnManager(w);
        FakeMainMenu& screen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        if (c.rewarded) {
            ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        } else {
            live.ShowSecondaryInterstitial();
        }
        ASSERT_EQ(a.onScreen()->network, c.primary ? "primary" : "secondary");
        w.Advance(1.0);
        w.Destroy(live.gameObject());
        // Read while the advert suspends the game, so any growth after this shows that game time
        // runs again.
        const double gameTime = w.time();
        w.Advance(a.settings.rewardedSeconds + 5.0);
        EXPECT_FALSE(a.onScreen());
        EXPECT_FALSE(w.gameSuspended());
        // A rewarded video has 1 s behind it when the manager goes, so the wait of its full length
        // plus 5 s leaves about 6 s of running game time, more than the 5 s asked for.
        EXPECT_GT(w.time(), gameTime + 5.0) << "game time runs again";
        EXPECT_EQ(screen.rewards, 0);
        EXPECT_EQ(AdsManager::instance(w), nullptr);
        // The two are the interstitial and the rewarded video requested at start-up; a re-request
        // would make a third.
        EXPECT_THAT(CallsStartingWith(a, "secondary Create"), ::testing::SizeIs(2))
            << "the destroyed manager's pending re-request never runs";
    }
}

// A screen that is no longer active gets nothing, and neither does another screen of the same kind
// that opened meanwhile, because the reward belongs to the one that asked.
TEST_F(AdsManagerTest, ARewardForAScreenThatWasLeftGrantsNothing) {
    struct Case {
        const char* name;
        bool primary;
        bool anotherOfTheKindIsOpen;
    };
    const Case cases[] = {
        {"primary, no menu open", true, false},
        {"secondary, no menu open", false, false},
        {"primary, a new menu open", true, true},
        {"secondary, a new menu open", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        test::SpawnManager(w);
        FakeMainMenu& asker = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        // Done after the offer, so the video is already tied to this screen when it is left.
        asker.gameObject().SetActive(false);
        FakeMainMenu* other = nullptr;
        if (c.anotherOfTheKindIsOpen) other = &w.CreateObject("OtherMenu").AddComponent<FakeMainMenu>();
        w.Advance(a.settings.rewardedSeconds + 1.0);
        EXPECT_EQ(asker.rewards, 0);
        if (other) {
            EXPECT_EQ(other->rewards, 0);
        }
        // Proves that the reward was reached and refused, which zero rewards alone would not show.
        EXPECT_TRUE(w.log().Contains("has been left; no reward"));
    }
}

TEST_F(AdsManagerTest, TheRewardGoesToTheScreenOfTheTypeAndIsLoggedWhenNoneCanTakeIt) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    world.CreateObject("Gear").AddComponent<FakeGearSelection>();

    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    // Called without a video, so the current type alone picks the screen; the main menu is open
    // too and must stay unpaid.
    manager->DispatchVideoReward();
    EXPECT_EQ(levels.rewards, 1);
    EXPECT_EQ(menu->rewards, 0);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect)
        << "the type keeps its value";

    struct Case {
        RewardedVideoType type;
        const char* logged;
    };
    // The value 42 lies outside the named types and must be handled like None. The character
    // selection is never created, while the gear selection is open but has no handler for the
    // reward, so those two fail for different reasons.
    const Case cases[] = {
        {RewardedVideoType::None, "pays no screen"},
        {RewardedVideoType::ForHealthKit, "pays no screen"},
        {static_cast<RewardedVideoType>(42), "pays no screen"},
        {RewardedVideoType::ForCharacterSelection, "no active CharacterSelection"},
        {RewardedVideoType::ForGearSelection, "GearSelection declares no handler YesGunSelectionReward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The first three cases expect the same text, so a line left over from one would let the
        // next pass wrongly.
        world.log().Clear();
        manager->SetRewardedVideoType(c.type);
        manager->DispatchVideoReward();
        EXPECT_TRUE(world.log().Contains(c.logged));
    }
    // The single reward is the level selection's from the start of the test; none of the table's
    // types added one.
    EXPECT_EQ(levels.rewards + menu->rewards, 1);
}

}  // namespace
}  // namespace overmatch
