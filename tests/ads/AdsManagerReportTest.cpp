// The advert manager pays each watched video once, to the screen it was shown for, however the
// networks' reports of the shows repeat, come late or interleave with the next shows.

#include "AdsManagerTest.h"

#include "ads/Adverts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::AdsManagerTest;
using test::CallsStartingWith;
using test::FakeLevelSelect;
using test::FakeMainMenu;

// Checks that rewards are matched to shows and not to reports, by making the simulated networks
// report an ending several times, late, or not at all. Fake screens count the rewards they
// receive, and the reward ledger's open count shows which endings are still awaited. The first two
// tests of repeats and sequences run from tables, with a fresh world for each case so that no
// pending report leaks into the next. The later tests follow a single manager step by step,
// through a secondary video's replacement and through an interstitial shown after a paid video.
TEST_F(AdsManagerTest, RepeatedAndLateEndingsOfOneVideoPayOnce) {
    struct Case {
        const char* name;
        bool primary;
        int repeats;
        double delay;
    };
    const Case cases[] = {
        {"primary finished three times", true, 3, 0.0},
        {"primary finished late, twice", true, 2, 5.0},
        {"secondary closed three times", false, 3, 0.0},
        {"secondary closed late, twice", false, 2, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        // Without a primary video the offer below takes the secondary one, so both networks go
        // through the same steps.
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        a.settings.closingRepeats = c.repeats;
        a.settings.closingDelaySeconds = c.delay;
        test::SpawnManager(w);
        FakeMainMenu& screen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        // Covers the whole video, the delay of its report and 5 s more, so that repeated reports
        // have also arrived before the single reward is checked.
        w.Advance(a.settings.rewardedSeconds + c.delay + 5.0);
        EXPECT_EQ(screen.rewards, 1);
    }
}

// Shows made one after another as soon as the screen is free and the next advert is ready,
// each ending as its viewer treats it, with its reports (finished, closed, the closing event)
// coming `late` seconds after it leaves the screen, `reports` times: each watched rewarded video
// pays once, to the screen it was shown for, and nothing else pays.
TEST_F(AdsManagerTest, EachWatchedVideoPaysOnceToItsScreenHoweverShowsAndReportsInterleave) {
    enum class Shown {
        PrimaryVideo,
        SecondaryVideo,
        PrimaryInterstitial,
        SecondaryInterstitial,
        TertiaryInterstitial,
        TertiaryRewarded
    };
    enum class For { Menu, Levels };
    // The defaults describe a video watched to its end for the menu and reported once, 5 s after
    // it leaves the screen. A row in the table names just what differs from that.
    struct Show {
        Shown what;
        For screen = For::Menu;  // rewarded videos only
        SimulatedViewer viewer = SimulatedViewer::Watch;
        double late = 5.0;
        // Zero means the network never reports the ending, which leaves the show open in the
        // ledger.
        int reports = 1;
    };
    struct Case {
        const char* name;
        std::vector<Show> shows;
        int menuRewards;
        int levelsRewards;
        // Compared with the ledger's open count. It is 1 in the two cases where a show is given no
        // report at all, and 0 elsewhere.
        std::size_t unsettled = 0;  // shows still waiting for a report at the end
    };
    using V = SimulatedViewer;
    const Show interstitialOfLevel{Shown::PrimaryInterstitial};
    // In the first case the skipped video's report is due 5 s after it leaves, by which time the
    // second video can already be showing. The menu must get 1 reward, from the second video, and
    // not 0 or 2. A secondary video closed early still counts as a reward, while a skipped or
    // vanished one does not.
    const std::vector<Case> cases = {
        {"a skipped video, then a watched one",
         {{Shown::PrimaryVideo, For::Menu, V::Skip}, {Shown::PrimaryVideo, For::Menu}},
         1,
         0},
        {"two watched videos", {{Shown::PrimaryVideo, For::Menu}, {Shown::PrimaryVideo, For::Menu}}, 2, 0},
        {"the primary interstitial, then a skipped video",
         {interstitialOfLevel, {Shown::PrimaryVideo, For::Menu, V::Skip}},
         0,
         0},
        {"a watched video, then the primary interstitial",
         {{Shown::PrimaryVideo, For::Levels}, interstitialOfLevel},
         0,
         1},
        {"a watched video reported twice while a skipped one shows",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 1.5, 2}, {Shown::PrimaryVideo, For::Levels, V::Skip}},
         1,
         0},
        {"two quick skips, then a watched video",
         {{Shown::PrimaryVideo, For::Menu, V::Skip},
          {Shown::PrimaryVideo, For::Levels, V::Skip},
          {Shown::PrimaryVideo, For::Menu}},
         1,
         0},
        {"a video taken away, then a watched one",
         {{Shown::PrimaryVideo, For::Menu, V::Vanish}, {Shown::PrimaryVideo, For::Menu}},
         1,
         0},
        {"a secondary video closed early, reported twice, then a skipped primary one",
         {{Shown::SecondaryVideo, For::Menu, V::Close, 5.0, 2}, {Shown::PrimaryVideo, For::Levels, V::Skip}},
         1,
         0},
        {"a secondary video taken away, then a watched primary one",
         {{Shown::SecondaryVideo, For::Menu, V::Vanish}, {Shown::PrimaryVideo, For::Levels}},
         0,
         1},
        {"a watched primary video never reported, then a secondary one",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 5.0, 0}, {Shown::SecondaryVideo, For::Levels}},
         0,
         1,
         1},
        {"the third network's rewarded interstitial between two primary videos",
         {{Shown::PrimaryVideo, For::Menu, V::Skip},
          {Shown::TertiaryRewarded},
          {Shown::PrimaryVideo, For::Menu}},
         1,
         0},
        {"every network's interstitial between two watched videos",
         {{Shown::PrimaryVideo, For::Menu},
          {Shown::SecondaryInterstitial},
          {Shown::TertiaryInterstitial},
          interstitialOfLevel,
          {Shown::PrimaryVideo, For::Levels}},
         1,
         1},
        {"reports at once, and repeated",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 0.0, 3},
          {Shown::PrimaryVideo, For::Levels, V::Skip, 0.0, 3},
          {Shown::SecondaryVideo, For::Levels, V::Watch, 0.0, 3}},
         1,
         1},
        // The network names only the placement: the next report is taken for the unreported
        // show, and the later show waits in its place.
        {"a skipped video never reported, then a watched one for the same screen",
         {{Shown::PrimaryVideo, For::Menu, V::Skip, 5.0, 0}, {Shown::PrimaryVideo, For::Menu}},
         1,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        // Viewers who leave early do so after 2 s. That is shorter than the usual 5 s report
        // delay, so the ending of one show can arrive during or after the next one.
        a.settings.leaveAfterSeconds = 2.0;
        AdsManager& live = test::SpawnManager(w);
        FakeMainMenu& menuScreen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        FakeLevelSelect& levelsScreen = w.CreateObject("Levels").AddComponent<FakeLevelSelect>();
        TertiaryNetwork& tertiary = *w.State<AdNetworks>().tertiary;
        w.Advance(2.0);
        // Says whether the given advert could be shown now. The third network's plain interstitial
        // has no such check here and counts as ready once the start-up time has passed.
        const auto ready = [&](Shown what) {
            switch (what) {
                case Shown::PrimaryVideo:
                    return live.IsPrimaryRewardedAdAvailable();
                case Shown::SecondaryVideo:
                    return live.isSecondaryRewardedVideoLoaded;
                case Shown::PrimaryInterstitial:
                    return live.IsPrimaryInterstitialAdAvailable();
                case Shown::SecondaryInterstitial:
                    return live.isSecondaryInterstitialLoaded;
                case Shown::TertiaryInterstitial:
                    return true;
                case Shown::TertiaryRewarded:
                    return tertiary.IsRewardedInterstitialReady();
            }
            // Reached only with a value outside the enum; the wait below would then run out and
            // fail the test.
            return false;
        };
        for (std::size_t i = 0; i < c.shows.size(); ++i) {
            const Show& show = c.shows[i];
            SCOPED_TRACE("show " + std::to_string(i + 1));
            // The third network's rewarded interstitial is not loaded by itself: this first call
            // starts the preload, and the second call, in the switch below, shows it. Without the
            // first, the wait would never see it ready.
            if (show.what == Shown::TertiaryRewarded) live.PreloadOrShowRewardedInterstitial();
            // Goes frame by frame so that the next show starts as early as it can, which gives the
            // most overlap with late reports. The limit of 6000 frames turns an advert that never
            // loads into a failed assertion instead of an endless loop.
            for (int frame = 0; frame < 6000 && (a.onScreen() || !ready(show.what)); ++frame) w.Step();
            ASSERT_TRUE(!a.onScreen() && ready(show.what));
            // The whole simulation shares these settings, so they are changed when the screen is
            // free and before the next show starts.
            a.settings.viewer = show.viewer;
            a.settings.closingDelaySeconds = show.late;
            a.settings.closingRepeats = show.reports;
            const RewardedVideoType type = show.screen == For::Menu ? RewardedVideoType::ForCashMainMenu
                                                                    : RewardedVideoType::ForCashLevelSelect;
            // A new counter for each show makes the rotation take its first step, which picks the
            // primary network; a counter kept between shows would move on to the secondary one.
            int counter = 0;
            switch (show.what) {
                case Shown::PrimaryVideo:
                    ASSERT_TRUE(OfferRewardedVideo(w, type));
                    break;
                case Shown::SecondaryVideo:
                    // Goes to the manager directly, because an offer would prefer a primary video
                    // that is ready. The type has to be set before the show, since it decides
                    // which screen the video belongs to.
                    live.SetRewardedVideoType(type);
                    live.ShowSecondaryRewardedVideo();
                    break;
                case Shown::PrimaryInterstitial:
                    ShowInterstitialStep(w, counter);
                    break;
                case Shown::SecondaryInterstitial:
                    live.ShowSecondaryInterstitial();
                    break;
                case Shown::TertiaryInterstitial:
                    live.ShowTertiaryInterstitial();
                    break;
                case Shown::TertiaryRewarded:
                    live.PreloadOrShowRewardedInterstitial();
                    break;
            }
            // Without this check a show that silently failed to start would look like one that
            // pays nothing.
            ASSERT_TRUE(a.onScreen());
        }
        // Lets the last show end and its reports arrive, with time to spare for a 5 s delay,
        // before the totals are compared.
        w.Advance(a.settings.rewardedSeconds + 20.0);
        EXPECT_EQ(menuScreen.rewards, c.menuRewards);
        EXPECT_EQ(levelsScreen.rewards, c.levelsRewards);
        // Rewards alone would not reveal a show whose report was credited to another one; the open
        // count does.
        EXPECT_EQ(live.rewardLedger().openCount(), c.unsettled);
    }
}

// Two timers run after the video leaves the screen: the re-request at 3 s and the late close at 4
// s. The close therefore arrives when the manager already holds a new video, and it must pay for
// the old one without marking or disposing of the new one.
TEST_F(AdsManagerTest, ASecondaryVideoClosedAfterItsReplacementWasRequestedPaysOnceAndLeavesTheNewOneAlone) {
    UsePrimaryRewarded(false);
    // The close comes 4 s after the video leaves the screen: the 3 s re-request is made first.
    ads.settings.closingDelaySeconds = 4.0;
    ads.settings.closingRepeats = 2;
    StartUp();
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    // Showing the video clears the flag at once, so it can turn true again only through the
    // replacement.
    EXPECT_FALSE(manager->isSecondaryRewardedVideoLoaded);
    world.Advance(ads.settings.rewardedSeconds + 0.05);
    ASSERT_FALSE(ads.onScreen());
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(1))
        << "the game was suspended during the video: the re-request still waits";
    // Now 3.05 s after the video left: the replacement is requested, but the close is still 0.95 s
    // away, so nothing is paid yet.
    world.Advance(3.0);
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(2));
    EXPECT_EQ(menu->rewards, 0);
    // Now 4.55 s after the video left, past the close at 4 s and late enough for the replacement
    // to have loaded.
    world.Advance(1.5);
    EXPECT_EQ(menu->rewards, 1);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded) << "the replacement loaded";
    EXPECT_FALSE(manager->didSecondaryRewardedVideoClose) << "the old close is not the replacement's";
    ASSERT_NE(manager->rewardedVideoAd, nullptr) << "the replacement was not disposed by the old close";
    // Leaves time for the repeated close, which must not pay a second time.
    world.Advance(5.0);
    EXPECT_EQ(menu->rewards, 1);

    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu)) << "the replacement shows";
    EXPECT_EQ(OnScreenNetwork(), "secondary");
}

// The type keeps its value after a reward, so an interstitial reported by the same primary network
// could be taken for another watched video.
TEST_F(AdsManagerTest, APrimaryInterstitialAfterARewardedVideoPaysNothingAgain) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashLevelSelect));
    FinishAdvert();
    ASSERT_EQ(levels.rewards, 1);

    int counter = 0;
    ShowInterstitialStep(world, counter);
    // The rotation step has cleared the type left by the paid video, so the interstitial's ending
    // names no screen to pay.
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::None);
    ASSERT_EQ(OnScreenNetwork(), "primary");
    EXPECT_EQ(ads.onScreen()->kind, "interstitial");
    FinishAdvert();
    // Still 1: the reward came from the video, and the interstitial's finish added nothing.
    EXPECT_EQ(levels.rewards, 1);
}

}  // namespace
}  // namespace overmatch
