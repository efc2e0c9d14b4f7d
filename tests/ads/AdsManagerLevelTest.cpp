// The campaign level's offers, its pause and its leave buttons through the real advert
// manager and the simulated networks: the double reward and the skip paid by a watched
// video, the pause's interstitial and its re-request, and a late reward after a reload.

#include "AdsManagerFixture.h"

#include "../campaign/LevelScene.h"
#include "ads/Adverts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::CallsStartingWith;

// Drives a level's controller through its buttons and then checks cash, dialogs, the advert on
// screen and the log. Each test first changes the simulated networks' settings, then calls Begin,
// starts the level and presses buttons, while the world's clock plays the adverts and delivers
// their reports. The order matters because the manager requests its first adverts as it starts, so
// a supply changed after Begin misses those requests. The parameterised tests run once with a
// primary video and once with the secondary network standing in for it.
class AdsManagerLevel : public test::LevelSceneTest {
protected:
    SimulatedAds* ads = nullptr;
    AdsManager* manager = nullptr;

    void SetUp() override {
        LevelSceneTest::SetUp();
        ads = &test::InstallNetworks(world);
    }
    // The manager starts and every network answers its first loads.
    void Begin() {
        manager = &test::SpawnManager(world);
        world.Advance(2.0);
    }
    // With no primary video the offer falls back to the secondary network, so this one switch
    // decides which network a test exercises.
    void UsePrimaryRewarded(bool ready) {
        ads->settings.primary.rewarded = ready ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
    }
    // The extra second lets the end of the video be reported and paid, provided
    // closingDelaySeconds is shorter than that.
    void WatchTheVideo() { world.Advance(ads->settings.rewardedSeconds + 1.0); }
    // Counts since the world began, so the request made at start-up is included and the count
    // stands at 1 before the first pause.
    std::size_t InterstitialRequests() const {
        return CallsStartingWith(*ads, "secondary CreateInterstitial").size();
    }
};

// The parameter says whether the primary network has a rewarded video; false means the secondary
// one is shown.
class AdsManagerLevelByNetwork : public AdsManagerLevel, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsManagerLevelByNetwork, AWatchedDoubleRewardVideoPaysTheLevelsCashOnceMore) {
    UsePrimaryRewarded(GetParam());
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    ASSERT_EQ(prefs().GetCash(), 100);
    Object("Canvas/DoubleReward").SetActive(true);
    gsm().DoubleRewardVideo();
    ASSERT_TRUE(ads->onScreen());
    EXPECT_EQ(ads->onScreen()->network, GetParam() ? "primary" : "secondary");
    WatchTheVideo();
    EXPECT_EQ(prefs().GetCash(), 200);
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "Doubled the reward");
    // A second payment could come after the first, so the cash is read again 10 s later and must
    // still be 200, not 300.
    world.Advance(10.0);
    EXPECT_EQ(prefs().GetCash(), 200);
}

TEST_P(AdsManagerLevelByNetwork, TheOfferPanelLeftOpenBehindTheDialogDoublesTheRewardOnlyOnce) {
    UsePrimaryRewarded(GetParam());
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    Object("Canvas/DoubleReward").SetActive(true);
    gsm().DoubleRewardVideo();
    WatchTheVideo();
    ASSERT_EQ(prefs().GetCash(), 200);
    ASSERT_TRUE(Active("Canvas/DoubleReward")) << "the panel closes only with the dialog";
    world.Advance(5.0);  // both networks have a video again

    gsm().DoubleRewardVideo();
    EXPECT_FALSE(ads->onScreen()) << "no video is shown for a reward already paid";
    // Calls the payment directly, without a video, so the controller itself has to refuse the
    // second doubling.
    gsm().DoubleTheReward();  // as a late or repeated reward would
    WatchTheVideo();
    EXPECT_EQ(prefs().GetCash(), 200);
    EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 200");
}

TEST_P(AdsManagerLevelByNetwork, AFailedLevelIsSkippedByAWatchedVideo) {
    UsePrimaryRewarded(GetParam());
    Begin();
    StartLevel();
    gsm().LevelFailed();
    Object("Canvas/SkipLevel").SetActive(true);
    gsm().SkipLevelWatchVideo();
    ASSERT_TRUE(ads->onScreen());
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::FOrSkipLevel);
    WatchTheVideo();
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "You Skipped the Level !");
    EXPECT_TRUE(Active("Canvas/Completed"));
    // The skip pays the same 100 that LevelCompleted pays in the tests above, and it also opens
    // level 2.
    EXPECT_EQ(prefs().GetCash(), 100);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 2);
}

// The reward's end is told 5 s late; meanwhile the player retries the level, and no
// interstitial holds the reload up.
TEST_P(AdsManagerLevelByNetwork, ALateRewardAfterTheLevelWasReloadedPaysTheNewLevelNothing) {
    UsePrimaryRewarded(GetParam());
    ads->settings.primary.interstitial = SimulatedAdSupply::None;
    ads->settings.secondary.interstitial = SimulatedAdSupply::None;
    ads->settings.closingDelaySeconds = 5.0;
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    gsm().DoubleRewardVideo();
    // The video left the screen half a second ago and its report is due 5 s after that, which
    // leaves 4.5 s to reload the level before the reward arrives.
    world.Advance(ads->settings.rewardedSeconds + 0.5);
    ASSERT_FALSE(ads->onScreen());
    // Taken before the retry, because afterwards the scene holds a different controller. The
    // reference turns false once the old controller is destroyed, which proves the reload.
    const Ref<GameStateManager> asker = &gsm();
    gsm().RetryButton();
    world.Step(2);
    ASSERT_NE(GameStateManager::instance(world), nullptr);
    EXPECT_FALSE(asker) << "the level was reloaded";
    // Runs well past the 4.5 s still owed. The log line below then shows that the reward did
    // arrive and was refused, where unchanged cash alone could also mean that no report came.
    world.Advance(10.0);
    EXPECT_EQ(prefs().GetCash(), 100);
    EXPECT_TRUE(world.log().Contains("has been left; no reward"));
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsManagerLevelByNetwork, ::testing::Values(true, false),
                         [](const auto& network) { return network.param ? "Primary" : "Secondary"; });

// The default supply makes this a primary video. The same early close on the secondary network
// does pay, as AdsManagerRewardTest.cpp shows.
TEST_F(AdsManagerLevel, AVideoClosedEarlyOnThePrimaryNetworkDoublesNothing) {
    ads->settings.viewer = SimulatedViewer::Close;
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    gsm().DoubleRewardVideo();
    WatchTheVideo();
    EXPECT_EQ(prefs().GetCash(), 100);
}

TEST_F(AdsManagerLevel, WhenNoNetworkHasAVideoTheOfferShowsTheScreensMessage) {
    UsePrimaryRewarded(false);
    ads->settings.secondary.rewarded = SimulatedAdSupply::Fail;
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    gsm().DoubleRewardVideo();
    EXPECT_FALSE(ads->onScreen());
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "Video Failed to load");
    // The type is still None because a failed offer does not store the type it was asked for.
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::None);
    EXPECT_EQ(prefs().GetCash(), 100);
}

TEST_F(AdsManagerLevel, EachPauseRequestsAFreshInterstitialThreeSecondsOfPlayAfterIt) {
    Begin();
    StartLevel();
    ASSERT_TRUE(manager->isSecondaryInterstitialLoaded);
    gsm().PauseGame();
    ASSERT_TRUE(ads->onScreen());
    EXPECT_EQ(ads->onScreen()->network, "secondary");
    // Far more than 3 s pass after the interstitial, yet the count stays at 1 because the
    // re-request waits on game time, which the pause stops.
    world.Advance(ads->settings.interstitialSeconds + 20.0);
    EXPECT_FALSE(ads->onScreen());
    EXPECT_EQ(InterstitialRequests(), 1u) << "the pause holds game time";

    gsm().ResumeGame();
    // Brackets the 3 s delay: at 2.9 s of play nothing has been requested, and at 3.1 s the second
    // request is out.
    world.Advance(2.9);
    EXPECT_EQ(InterstitialRequests(), 1u);
    world.Advance(0.2);
    EXPECT_EQ(InterstitialRequests(), 2u);

    // A pause with nothing loaded still asks for a fresh one.
    gsm().PauseGame();
    // The second request went out about 0.1 s before this pause and its advert has not loaded yet,
    // so the screen stays empty.
    EXPECT_FALSE(ads->onScreen());
    gsm().ResumeGame();
    world.Advance(3.1);
    EXPECT_EQ(InterstitialRequests(), 3u);
}

TEST_F(AdsManagerLevel, LeavingTheLevelStepsTheRotationWithTheControllersCounter) {
    Begin();
    StartLevel();
    gsm().LevelCompleted();
    gsm().RetryButton();
    // The counter lives in the world's state and not in the controller, so it survives the reload:
    // the retry makes it 1 and shows the primary network, then the main menu button makes it 2 and
    // shows the secondary.
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 1);
    ASSERT_TRUE(ads->onScreen());
    EXPECT_EQ(ads->onScreen()->network, "primary");
    EXPECT_EQ(ads->onScreen()->kind, "interstitial");
    // The interstitial has to end and the level has to be loaded again before the second button is
    // pressed on the new controller.
    world.Advance(ads->settings.interstitialSeconds + 5.0);
    ASSERT_NE(GameStateManager::instance(world), nullptr);
    gsm().MainMenuButton();
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 2);
    ASSERT_TRUE(ads->onScreen());
    EXPECT_EQ(ads->onScreen()->network, "secondary");
}

}  // namespace
}  // namespace overmatch
