// The advert manager over the simulated networks: start-up, the rewarded-video offer and its
// reward paid once to the screen that asked, the interstitial rotation, the secondary
// network's re-requests, the third network's events and the single live instance.

#include "AdsManagerFixture.h"

#include "ads/Adverts.h"
#include "platform/engine/content/FunctionSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::CallsStartingWith;
using test::FakeGearSelection;
using test::FakeLevelSelect;
using test::FakeMainMenu;

class AdsManagerTest : public ::testing::Test {
protected:
    World world;
    SimulatedAds& ads = test::InstallNetworks(world);
    AdsManager* manager = nullptr;
    FakeMainMenu* menu = nullptr;

    // A live manager whose adverts have all loaded, and a main menu screen.
    void StartUp() {
        manager = &test::SpawnManager(world);
        menu = &world.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        world.Advance(2.0);
    }
    // Lets an advert on screen run out as the viewer treats it, and its callbacks arrive.
    void FinishAdvert(double extraSeconds = 1.0) {
        world.Advance(ads.settings.rewardedSeconds + extraSeconds);
    }
    void UsePrimaryRewarded(bool ready) {
        ads.settings.primary.rewarded = ready ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
    }
    std::string OnScreenNetwork() const { return ads.onScreen() ? ads.onScreen()->network : std::string("none"); }
};

TEST_F(AdsManagerTest, StartUpRegistersAndInitialisesEachNetworkInOrderWithoutLoggingTheKey) {
    manager = &test::SpawnManager(world);
    EXPECT_EQ(AdsManager::instance(world), manager);
    EXPECT_EQ(AdvertManager(world), manager);
    world.Step();
    std::vector<std::string> texts;
    for (const auto& call : ads.calls()) texts.push_back(call.text);
    EXPECT_THAT(texts, ElementsAre("primary AddListener", "primary Initialize gameId=1234567 test=true",
                                   "secondary CreateInterstitial inter-placement",
                                   "secondary RegisterWith inter-placement AdsManager",
                                   "secondary SetCallbacks inter-placement", "secondary Load inter-placement",
                                   "secondary CreateRewardedVideo reward-placement",
                                   "secondary RegisterWith reward-placement AdsManager",
                                   "secondary SetCallbacks reward-placement", "secondary Load reward-placement"));
    EXPECT_THAT(CallsStartingWith(ads, "tertiary"), IsEmpty()) << "the third network starts 0.1 s later";

    world.Advance(0.1);
    EXPECT_THAT(CallsStartingWith(ads, "tertiary"),
                ElementsAre("tertiary SetSdkKey", "tertiary Initialize", "tertiary SetEventReceiver MainMenu",
                            "tertiary SetRewardedVideoUserName demo_user"));
    world.Advance(1.0);
    EXPECT_TRUE(manager->isSecondaryInterstitialLoaded);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_TRUE(world.log().Contains("Interstitial ad loaded."));
    EXPECT_TRUE(world.log().Contains("RewardedVideo ad loaded."));
    EXPECT_TRUE(manager->IsPrimaryRewardedAdAvailable());
    for (const LogLine& line : world.log().Lines()) {
        EXPECT_EQ(line.text.find(test::kTestSdkKey), std::string::npos) << line.text;
    }
}

TEST_F(AdsManagerTest, WithThePlaceholderKeyOrAnUnsupportedPrimaryThoseNetworksStayOff) {
    world.State<AdNetworks>().sdkKey = std::string(AdNetworks::kPlaceholderSdkKey);
    ads.settings.primarySupported = false;
    StartUp();
    EXPECT_THAT(CallsStartingWith(ads, "tertiary"), IsEmpty());
    EXPECT_THAT(CallsStartingWith(ads, "primary"), IsEmpty());
    EXPECT_FALSE(manager->IsPrimaryRewardedAdAvailable());
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu)) << "the secondary one is offered";
    EXPECT_EQ(OnScreenNetwork(), "secondary");
    manager->ShowTertiaryInterstitial();
    EXPECT_EQ(OnScreenNetwork(), "secondary") << "an uninitialised third network shows nothing";
}

TEST_F(AdsManagerTest, APrimaryVideoWinsOverALoadedSecondaryOneWhichStaysForTheNextOffer) {
    StartUp();
    ASSERT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(OnScreenNetwork(), "primary");
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashMainMenu);
    UsePrimaryRewarded(false);  // its reload after this video brings nothing
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 1);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_FALSE(manager->IsPrimaryRewardedAdAvailable());
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(OnScreenNetwork(), "secondary");
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 2);
}

TEST_F(AdsManagerTest, WithoutAVideoTheOfferFailsAndLeavesTheTypeAlone) {
    ads.settings.primary.rewarded = SimulatedAdSupply::None;
    ads.settings.secondary.rewarded = SimulatedAdSupply::Fail;
    StartUp();
    EXPECT_TRUE(world.log().Contains("RewardedVideo ad failed to load with error: " + ads.settings.loadError));
    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect);
    EXPECT_EQ(OnScreenNetwork(), "none");
}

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
        {"secondary closed after a few seconds", false, SimulatedViewer::Close, 1, "Rewarded video ad did close."},
        {"secondary activity gone without a close", false, SimulatedViewer::Vanish, 0,
         "Game should resume. User should not get a reward."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        a.settings.viewer = c.viewer;
        a.settings.leaveAfterSeconds = 3.0;
        test::SpawnManager(w);
        FakeMainMenu& screen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        ASSERT_EQ(a.onScreen()->network, c.primary ? "primary" : "secondary");
        w.Advance(a.settings.rewardedSeconds + 1.0);
        EXPECT_FALSE(a.onScreen());
        EXPECT_EQ(screen.rewards, c.rewards);
        if (*c.logged) {
            EXPECT_TRUE(w.log().Contains(c.logged));
        }
    }
}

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
        a.settings.primary.rewarded = c.primary ? SimulatedAdSupply::Ready : SimulatedAdSupply::None;
        a.settings.closingRepeats = c.repeats;
        a.settings.closingDelaySeconds = c.delay;
        test::SpawnManager(w);
        FakeMainMenu& screen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        w.Advance(2.0);
        ASSERT_TRUE(OfferRewardedVideo(w, RewardedVideoType::ForCashMainMenu));
        w.Advance(a.settings.rewardedSeconds + c.delay + 5.0);
        EXPECT_EQ(screen.rewards, 1);
    }
}

// Shows made one after another as soon as the screen is free and the next advert is ready,
// each ending as its viewer treats it, with its reports (finished, closed, the closing event)
// coming `late` seconds after it leaves the screen, `reports` times: each watched rewarded video
// pays once, to the screen it was shown for, and nothing else pays.
TEST_F(AdsManagerTest, EachWatchedVideoPaysOnceToItsScreenHoweverShowsAndReportsInterleave) {
    enum class Shown { PrimaryVideo, SecondaryVideo, PrimaryInterstitial, SecondaryInterstitial,
                       TertiaryInterstitial, TertiaryRewarded };
    enum class For { Menu, Levels };
    struct Show {
        Shown what;
        For screen = For::Menu;  // rewarded videos only
        SimulatedViewer viewer = SimulatedViewer::Watch;
        double late = 5.0;
        int reports = 1;
    };
    struct Case {
        const char* name;
        std::vector<Show> shows;
        int menuRewards;
        int levelsRewards;
        std::size_t unsettled = 0;  // shows still waiting for a report at the end
    };
    using V = SimulatedViewer;
    const Show interstitialOfLevel{Shown::PrimaryInterstitial};
    const std::vector<Case> cases = {
        {"a skipped video, then a watched one",
         {{Shown::PrimaryVideo, For::Menu, V::Skip}, {Shown::PrimaryVideo, For::Menu}}, 1, 0},
        {"two watched videos", {{Shown::PrimaryVideo, For::Menu}, {Shown::PrimaryVideo, For::Menu}}, 2, 0},
        {"the primary interstitial, then a skipped video",
         {interstitialOfLevel, {Shown::PrimaryVideo, For::Menu, V::Skip}}, 0, 0},
        {"a watched video, then the primary interstitial",
         {{Shown::PrimaryVideo, For::Levels}, interstitialOfLevel}, 0, 1},
        {"a watched video reported twice while a skipped one shows",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 1.5, 2}, {Shown::PrimaryVideo, For::Levels, V::Skip}}, 1, 0},
        {"two quick skips, then a watched video",
         {{Shown::PrimaryVideo, For::Menu, V::Skip}, {Shown::PrimaryVideo, For::Levels, V::Skip},
          {Shown::PrimaryVideo, For::Menu}},
         1, 0},
        {"a video taken away, then a watched one",
         {{Shown::PrimaryVideo, For::Menu, V::Vanish}, {Shown::PrimaryVideo, For::Menu}}, 1, 0},
        {"a secondary video closed early, reported twice, then a skipped primary one",
         {{Shown::SecondaryVideo, For::Menu, V::Close, 5.0, 2}, {Shown::PrimaryVideo, For::Levels, V::Skip}}, 1, 0},
        {"a secondary video taken away, then a watched primary one",
         {{Shown::SecondaryVideo, For::Menu, V::Vanish}, {Shown::PrimaryVideo, For::Levels}}, 0, 1},
        {"a watched primary video never reported, then a secondary one",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 5.0, 0}, {Shown::SecondaryVideo, For::Levels}}, 0, 1, 1},
        {"the third network's rewarded interstitial between two primary videos",
         {{Shown::PrimaryVideo, For::Menu, V::Skip}, {Shown::TertiaryRewarded}, {Shown::PrimaryVideo, For::Menu}},
         1, 0},
        {"every network's interstitial between two watched videos",
         {{Shown::PrimaryVideo, For::Menu}, {Shown::SecondaryInterstitial}, {Shown::TertiaryInterstitial},
          interstitialOfLevel, {Shown::PrimaryVideo, For::Levels}},
         1, 1},
        {"reports at once, and repeated",
         {{Shown::PrimaryVideo, For::Menu, V::Watch, 0.0, 3}, {Shown::PrimaryVideo, For::Levels, V::Skip, 0.0, 3},
          {Shown::SecondaryVideo, For::Levels, V::Watch, 0.0, 3}},
         1, 1},
        // The network names only the placement: the next report is taken for the unreported
        // show, and the later show waits in its place.
        {"a skipped video never reported, then a watched one for the same screen",
         {{Shown::PrimaryVideo, For::Menu, V::Skip, 5.0, 0}, {Shown::PrimaryVideo, For::Menu}}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.leaveAfterSeconds = 2.0;
        AdsManager& live = test::SpawnManager(w);
        FakeMainMenu& menuScreen = w.CreateObject("MainMenu").AddComponent<FakeMainMenu>();
        FakeLevelSelect& levelsScreen = w.CreateObject("Levels").AddComponent<FakeLevelSelect>();
        TertiaryNetwork& tertiary = *w.State<AdNetworks>().tertiary;
        w.Advance(2.0);
        const auto ready = [&](Shown what) {
            switch (what) {
                case Shown::PrimaryVideo: return live.IsPrimaryRewardedAdAvailable();
                case Shown::SecondaryVideo: return live.isSecondaryRewardedVideoLoaded;
                case Shown::PrimaryInterstitial: return live.IsPrimaryInterstitialAdAvailable();
                case Shown::SecondaryInterstitial: return live.isSecondaryInterstitialLoaded;
                case Shown::TertiaryInterstitial: return true;
                case Shown::TertiaryRewarded: return tertiary.IsRewardedInterstitialReady();
            }
            return false;
        };
        for (std::size_t i = 0; i < c.shows.size(); ++i) {
            const Show& show = c.shows[i];
            SCOPED_TRACE("show " + std::to_string(i + 1));
            if (show.what == Shown::TertiaryRewarded) live.PreloadOrShowRewardedInterstitial();
            for (int frame = 0; frame < 6000 && (a.onScreen() || !ready(show.what)); ++frame) w.Step();
            ASSERT_TRUE(!a.onScreen() && ready(show.what));
            a.settings.viewer = show.viewer;
            a.settings.closingDelaySeconds = show.late;
            a.settings.closingRepeats = show.reports;
            const RewardedVideoType type =
                show.screen == For::Menu ? RewardedVideoType::ForCashMainMenu : RewardedVideoType::ForCashLevelSelect;
            int counter = 0;
            switch (show.what) {
                case Shown::PrimaryVideo: ASSERT_TRUE(OfferRewardedVideo(w, type)); break;
                case Shown::SecondaryVideo:
                    live.SetRewardedVideoType(type);
                    live.ShowSecondaryRewardedVideo();
                    break;
                case Shown::PrimaryInterstitial: ShowInterstitialStep(w, counter); break;
                case Shown::SecondaryInterstitial: live.ShowSecondaryInterstitial(); break;
                case Shown::TertiaryInterstitial: live.ShowTertiaryInterstitial(); break;
                case Shown::TertiaryRewarded: live.PreloadOrShowRewardedInterstitial(); break;
            }
            ASSERT_TRUE(a.onScreen());
        }
        w.Advance(a.settings.rewardedSeconds + 20.0);
        EXPECT_EQ(menuScreen.rewards, c.menuRewards);
        EXPECT_EQ(levelsScreen.rewards, c.levelsRewards);
        EXPECT_EQ(live.rewardLedger().openCount(), c.unsettled);
    }
}

TEST_F(AdsManagerTest, ASecondaryVideoClosedAfterItsReplacementWasRequestedPaysOnceAndLeavesTheNewOneAlone) {
    UsePrimaryRewarded(false);
    // The close comes 4 s after the video leaves the screen: the 3 s re-request is made first.
    ads.settings.closingDelaySeconds = 4.0;
    ads.settings.closingRepeats = 2;
    StartUp();
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    EXPECT_FALSE(manager->isSecondaryRewardedVideoLoaded);
    world.Advance(ads.settings.rewardedSeconds + 0.05);
    ASSERT_FALSE(ads.onScreen());
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(1))
        << "the game was suspended during the video: the re-request still waits";
    world.Advance(3.0);
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(2));
    EXPECT_EQ(menu->rewards, 0);
    world.Advance(1.5);
    EXPECT_EQ(menu->rewards, 1);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded) << "the replacement loaded";
    EXPECT_FALSE(manager->didSecondaryRewardedVideoClose) << "the old close is not the replacement's";
    ASSERT_NE(manager->rewardedVideoAd, nullptr) << "the replacement was not disposed by the old close";
    world.Advance(5.0);
    EXPECT_EQ(menu->rewards, 1);

    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu)) << "the replacement shows";
    EXPECT_EQ(OnScreenNetwork(), "secondary");
}

TEST_F(AdsManagerTest, ALateRewardGoesToTheScreenThatAskedForThatVideoNotToTheNextOneThatAsks) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    // The main menu's video comes from the secondary network; its close arrives 5 s after the
    // player left it, by which time the level selection has asked for a primary video.
    ads.settings.viewer = SimulatedViewer::Close;
    ads.settings.closingDelaySeconds = 5.0;
    manager->SetRewardedVideoType(RewardedVideoType::ForCashMainMenu);
    manager->ShowSecondaryRewardedVideo();
    ASSERT_EQ(OnScreenNetwork(), "secondary");
    world.Advance(ads.settings.leaveAfterSeconds + 0.05);
    ASSERT_EQ(OnScreenNetwork(), "none");
    ASSERT_EQ(menu->rewards, 0);

    ads.settings.viewer = SimulatedViewer::Watch;
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashLevelSelect));
    ASSERT_EQ(OnScreenNetwork(), "primary");
    world.Advance(5.0);
    EXPECT_EQ(menu->rewards, 1) << "the late close pays the main menu that asked for it";
    EXPECT_EQ(levels.rewards, 0);
    FinishAdvert(ads.settings.closingDelaySeconds);
    EXPECT_EQ(menu->rewards, 1);
    EXPECT_EQ(levels.rewards, 1);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect);
}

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
        const double gameTime = w.time();
        w.Advance(a.settings.rewardedSeconds + 5.0);
        EXPECT_FALSE(a.onScreen());
        EXPECT_FALSE(w.gameSuspended());
        EXPECT_GT(w.time(), gameTime + 5.0) << "game time runs again";
        EXPECT_EQ(screen.rewards, 0);
        EXPECT_EQ(AdsManager::instance(w), nullptr);
        EXPECT_THAT(CallsStartingWith(a, "secondary Create"), ::testing::SizeIs(2))
            << "the destroyed manager's pending re-request never runs";
    }
}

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
        asker.gameObject().SetActive(false);
        FakeMainMenu* other = nullptr;
        if (c.anotherOfTheKindIsOpen) other = &w.CreateObject("OtherMenu").AddComponent<FakeMainMenu>();
        w.Advance(a.settings.rewardedSeconds + 1.0);
        EXPECT_EQ(asker.rewards, 0);
        if (other) {
            EXPECT_EQ(other->rewards, 0);
        }
        EXPECT_TRUE(w.log().Contains("has been left; no reward"));
    }
}

TEST_F(AdsManagerTest, TheRewardGoesToTheScreenOfTheTypeAndIsLoggedWhenNoneCanTakeIt) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    world.CreateObject("Gear").AddComponent<FakeGearSelection>();

    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    manager->DispatchVideoReward();
    EXPECT_EQ(levels.rewards, 1);
    EXPECT_EQ(menu->rewards, 0);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect) << "the type keeps its value";

    struct Case {
        RewardedVideoType type;
        const char* logged;
    };
    const Case cases[] = {
        {RewardedVideoType::None, "pays no screen"},
        {RewardedVideoType::ForHealthKit, "pays no screen"},
        {static_cast<RewardedVideoType>(42), "pays no screen"},
        {RewardedVideoType::ForCharacterSelection, "no active CharacterSelection"},
        {RewardedVideoType::ForGearSelection, "GearSelection declares no handler YesGunSelectionReward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        world.log().Clear();
        manager->SetRewardedVideoType(c.type);
        manager->DispatchVideoReward();
        EXPECT_TRUE(world.log().Contains(c.logged));
    }
    EXPECT_EQ(levels.rewards + menu->rewards, 1);
}

TEST_F(AdsManagerTest, APrimaryInterstitialAfterARewardedVideoPaysNothingAgain) {
    StartUp();
    FakeLevelSelect& levels = world.CreateObject("Levels").AddComponent<FakeLevelSelect>();
    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashLevelSelect));
    FinishAdvert();
    ASSERT_EQ(levels.rewards, 1);

    int counter = 0;
    ShowInterstitialStep(world, counter);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::None);
    ASSERT_EQ(OnScreenNetwork(), "primary");
    EXPECT_EQ(ads.onScreen()->kind, "interstitial");
    FinishAdvert();
    EXPECT_EQ(levels.rewards, 1);
}

TEST_F(AdsManagerTest, TheRotationShowsPrimarySecondaryThirdAndFallsBackAsNetworksRunDry) {
    struct Case {
        const char* name;
        SimulatedAdSupply primary;
        SimulatedAdSupply secondary;
        std::vector<std::string> shown;  // per step: the network on screen, or "none"
    };
    const std::vector<Case> cases = {
        {"all ready", SimulatedAdSupply::Ready, SimulatedAdSupply::Ready,
         {"primary", "secondary", "tertiary", "primary"}},
        {"no secondary interstitial", SimulatedAdSupply::Ready, SimulatedAdSupply::None,
         {"primary", "tertiary", "tertiary", "primary"}},
        {"no primary interstitial", SimulatedAdSupply::None, SimulatedAdSupply::Ready,
         {"secondary", "secondary", "tertiary", "secondary"}},
        {"only the third network", SimulatedAdSupply::None, SimulatedAdSupply::Fail,
         {"none", "tertiary", "tertiary", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        a.settings.primary.interstitial = c.primary;
        a.settings.secondary.interstitial = c.secondary;
        test::SpawnManager(w);
        w.Advance(2.0);
        int counter = 0;
        std::vector<std::string> shown;
        std::vector<int> counters;
        for (std::size_t step = 0; step < c.shown.size(); ++step) {
            ShowInterstitialStep(w, counter);
            counters.push_back(counter);
            shown.push_back(a.onScreen() ? a.onScreen()->network : "none");
            w.Advance(a.settings.interstitialSeconds + 5.0);  // it ends; the 3 s re-request loads
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_THAT(counters, ElementsAre(1, 2, 0, 1)) << "the counter advances whether or not anything shows";
    }
}

TEST_F(AdsManagerTest, EachControllersCounterKeepsItsOwnPlaceInTheRotation) {
    StartUp();
    int campaign = 0;
    int battle = 0;
    ShowInterstitialStep(world, campaign);
    FinishAdvert(5.0);
    ShowInterstitialStep(world, battle);
    EXPECT_EQ(campaign, 1);
    EXPECT_EQ(battle, 1);
    EXPECT_EQ(OnScreenNetwork(), "primary") << "the other controller starts its own rotation";

    int corrupt = 7;
    FinishAdvert(5.0);
    ShowInterstitialStep(world, corrupt);
    EXPECT_EQ(corrupt, 1) << "a counter outside the cycle starts it again";
    EXPECT_TRUE(world.log().Contains("out of its cycle"));
}

TEST_F(AdsManagerTest, EverySecondaryShowCallRequestsAFreshAdvertThreeSecondsOfGameTimeLater) {
    StartUp();
    const auto interstitialRequests = [&] { return CallsStartingWith(ads, "secondary CreateInterstitial").size(); };
    manager->ShowSecondaryInterstitial();
    ASSERT_EQ(OnScreenNetwork(), "secondary");
    world.Advance(ads.settings.interstitialSeconds + 0.05);  // the game is suspended while it shows
    ASSERT_EQ(OnScreenNetwork(), "none");
    world.SetTimeScale(0.0f);
    manager->ShowSecondaryInterstitial();  // nothing loaded: only the request is scheduled
    world.Advance(10.0);
    EXPECT_EQ(interstitialRequests(), 1u) << "game time stands still";
    world.SetTimeScale(1.0f);
    world.Advance(2.9);
    EXPECT_EQ(interstitialRequests(), 1u);
    world.Advance(0.2);
    EXPECT_EQ(interstitialRequests(), 3u) << "one for each show call";
    world.Advance(1.5);
    EXPECT_TRUE(manager->isSecondaryInterstitialLoaded);
    EXPECT_TRUE(world.log().Contains("Interstitial ad did close."));
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsAdvertsListenersAndType) {
    StartUp();
    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    AdsManager& second = test::SpawnManager(world, "LaterCopy");
    world.Step();
    EXPECT_EQ(world.Find("LaterCopy"), nullptr);
    EXPECT_EQ(AdsManager::instance(world), manager);
    EXPECT_EQ(AdvertManager(world), manager);
    (void)second;
    EXPECT_TRUE(manager->isSecondaryInterstitialLoaded);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_EQ(manager->rewardedVideoType(), RewardedVideoType::ForCashLevelSelect);
    EXPECT_THAT(CallsStartingWith(ads, "primary RemoveListener"), IsEmpty());
    EXPECT_THAT(CallsStartingWith(ads, "tertiary RemoveEventReceiver"), IsEmpty());
    EXPECT_THAT(CallsStartingWith(ads, "secondary Create"), ::testing::SizeIs(2)) << "the copy requested nothing";

    ASSERT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 1) << "the primary network still reports to the live manager";
    manager->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(manager->IsPreloadingRewardedVideo);
    world.Advance(1.5);
    EXPECT_FALSE(manager->IsPreloadingRewardedVideo) << "the third network's LOADED reached the live manager";
}

TEST_F(AdsManagerTest, TheManagerSurvivesSceneLoadsAndALaterScenesCopyGoes) {
    auto source = std::make_shared<FunctionSceneSource>();
    source->Add("Splash", [](World& w) {
        GameObject& root = w.CreateDetached("AdsManager");
        root.AddComponent<AdsManager>();
        return std::vector<GameObject*>{&root};
    });
    source->Add("Level", [](World& w) {
        GameObject& root = w.CreateDetached("AdsManager");
        root.AddComponent<AdsManager>();
        return std::vector<GameObject*>{&root, &w.CreateDetached("Controller")};
    });
    world.scenes().SetSource(source);
    world.scenes().SetBuildList({"Splash", "Level"});
    world.scenes().LoadScene("Splash");
    world.Advance(2.0);
    AdsManager* first = AdsManager::instance(world);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isSecondaryRewardedVideoLoaded);

    world.scenes().LoadScene("Level");
    world.Step(2);
    EXPECT_EQ(AdsManager::instance(world), first);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>(), std::vector<AdsManager*>{first});
    EXPECT_TRUE(first->isSecondaryRewardedVideoLoaded);
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(1));
}

TEST_F(AdsManagerTest, TheThirdNetworksEventsOnlyEndAPreload) {
    struct Case {
        const char* text;
        bool preloadingAfter;
    };
    const Case cases[] = {
        {"LOADED", false},        {"LOADFAILED", false},     {"REWARD_EARNED", true},
        {"LOADED_REWARD", true},  {"loaded", true},          {"LOADED ", true},
        {"BANNER_DISPLAYED", true},
    };
    StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        manager->IsPreloadingRewardedVideo = true;
        world.log().Clear();
        manager->OnTertiaryNetworkEvent(c.text);
        EXPECT_EQ(manager->IsPreloadingRewardedVideo, c.preloadingAfter);
        EXPECT_TRUE(world.log().Contains(c.text));
    }
}

TEST_F(AdsManagerTest, TheRewardedInterstitialPreloadsThenShowsAndTheBannerShowsAtTheBottom) {
    StartUp();
    manager->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(world.log().Contains("Preloading rewarded ad..."));
    EXPECT_TRUE(manager->IsPreloadingRewardedVideo);
    world.Advance(1.5);
    manager->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(world.log().Contains("Showing rewarded ad..."));
    EXPECT_FALSE(manager->IsPreloadingRewardedVideo);
    ASSERT_EQ(OnScreenNetwork(), "tertiary");
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 0) << "the third network's rewards pay nothing";

    manager->ShowBanner();
    EXPECT_TRUE(world.log().Contains("Showing banner ad"));
    EXPECT_THAT(CallsStartingWith(ads, "tertiary ShowBanner"), ElementsAre("tertiary ShowBanner -10000 -50000"));
    EXPECT_TRUE(ads.bannerShown());
}

TEST_F(AdsManagerTest, DestroyingTheLiveManagerUnregistersItAndLogsItsTwoLines) {
    StartUp();
    world.Destroy(manager->gameObject());
    world.Step();
    EXPECT_EQ(AdsManager::instance(world), nullptr);
    EXPECT_EQ(AdvertManager(world), nullptr);
    EXPECT_THAT(CallsStartingWith(ads, "primary RemoveListener"), ::testing::SizeIs(1));
    EXPECT_THAT(CallsStartingWith(ads, "tertiary RemoveEventReceiver"), ::testing::SizeIs(1));
    EXPECT_TRUE(world.log().Contains("InterstitialAdTest was destroyed!"));
    EXPECT_TRUE(world.log().Contains("AdViewTest was destroyed!"));
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
}

}  // namespace
}  // namespace overmatch
