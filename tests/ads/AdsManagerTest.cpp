// The advert manager over the simulated networks: its start-up, the third network's events, and
// the single live instance that survives scene loads.

#include "AdsManagerTest.h"

#include "ads/Adverts.h"
#include "platform/engine/content/FunctionSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::AdsManagerTest;
using test::CallsStartingWith;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Observes the manager through the calls the simulated networks record, its public flags and the
// log. StartUp spawns it and lets the first loads answer, after which a test sends events, loads
// scenes, adds a second manager or destroys the first. The live instance is shared state in the
// world: later copies have to give way to it without touching its adverts or its registrations.
// Calls are compared by their text, so their order and number are part of what is checked.
TEST_F(AdsManagerTest, StartUpRegistersAndInitialisesEachNetworkInOrderWithoutLoggingTheKey) {
    manager = &test::SpawnManager(world);
    EXPECT_EQ(AdsManager::instance(world), manager);
    EXPECT_EQ(AdvertManager(world), manager);
    // One frame is enough for the primary and secondary networks, and it stays short of the third
    // network's delayed start.
    world.Step();
    std::vector<std::string> texts;
    for (const auto& call : ads.calls()) texts.push_back(call.text);
    // Compares the whole list in order, so an additional, missing or moved call fails. Each
    // secondary advert is created, registered and given its callbacks before Load, so that no
    // answer can come before someone listens.
    EXPECT_THAT(texts,
                ElementsAre("primary AddListener", "primary Initialize gameId=1234567 test=true",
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
    // Gives the secondary network time to answer both loads, which sets the two flags.
    world.Advance(1.0);
    EXPECT_TRUE(manager->isSecondaryInterstitialLoaded);
    EXPECT_TRUE(manager->isSecondaryRewardedVideoLoaded);
    EXPECT_TRUE(world.log().Contains("Interstitial ad loaded."));
    EXPECT_TRUE(world.log().Contains("RewardedVideo ad loaded."));
    EXPECT_TRUE(manager->IsPrimaryRewardedAdAvailable());
    // The recorded call shows SetSdkKey without its argument, and here each log line is searched
    // for the key as well.
    for (const LogLine& line : world.log().Lines()) {
        EXPECT_EQ(line.text.find(test::kTestSdkKey), std::string::npos) << line.text;
    }
}

TEST_F(AdsManagerTest, WithThePlaceholderKeyOrAnUnsupportedPrimaryThoseNetworksStayOff) {
    // Has to be set before StartUp, because the manager decides as it starts whether to initialise
    // the third network.
    world.State<AdNetworks>().sdkKey = std::string(AdNetworks::kPlaceholderSdkKey);
    ads.settings.primarySupported = false;
    StartUp();
    EXPECT_THAT(CallsStartingWith(ads, "tertiary"), IsEmpty());
    EXPECT_THAT(CallsStartingWith(ads, "primary"), IsEmpty());
    EXPECT_FALSE(manager->IsPrimaryRewardedAdAvailable());
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu))
        << "the secondary one is offered";
    EXPECT_EQ(OnScreenNetwork(), "secondary");
    // The secondary video from the offer is still showing, so an unchanged screen means this call
    // did nothing.
    manager->ShowTertiaryInterstitial();
    EXPECT_EQ(OnScreenNetwork(), "secondary") << "an uninitialised third network shows nothing";
}

// The copy must leave without undoing the first manager's work. Had it unregistered the listeners
// on its way out, the first would hear no more endings or load events.
TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsAdvertsListenersAndType) {
    StartUp();
    manager->SetRewardedVideoType(RewardedVideoType::ForCashLevelSelect);
    AdsManager& second = test::SpawnManager(world, "LaterCopy");
    // The copy is gone after this frame, so the reference to it must not be used from here on.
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
    // The count of 2 is the first manager's interstitial and rewarded video.
    EXPECT_THAT(CallsStartingWith(ads, "secondary Create"), ::testing::SizeIs(2))
        << "the copy requested nothing";

    // From here on the registrations are tested by use: a primary video has to pay, and the third
    // network's event has to end a preload.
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
    // Both scenes bring their own manager, as a scene that can be opened first would need to. The
    // objects are built detached and handed back as the scene's roots.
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
    // The loaded video is what the next scene must not lose, so it has to be there before the
    // change.
    ASSERT_TRUE(first->isSecondaryRewardedVideoLoaded);

    world.scenes().LoadScene("Level");
    // Allows for the scene change and for the removal of the second scene's copy.
    world.Step(2);
    EXPECT_EQ(AdsManager::instance(world), first);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>(), std::vector<AdsManager*>{first});
    EXPECT_TRUE(first->isSecondaryRewardedVideoLoaded);
    // Still a single request: the first manager kept its loaded video and the copy asked for none.
    EXPECT_THAT(CallsStartingWith(ads, "secondary CreateRewardedVideo"), ::testing::SizeIs(1));
}

TEST_F(AdsManagerTest, TheThirdNetworksEventsOnlyEndAPreload) {
    struct Case {
        const char* text;
        bool preloadingAfter;
    };
    // The event text must match exactly. LOADED and LOADFAILED both end the preload, so a failed
    // load does not leave it hanging, while other case, a trailing space or a longer name leaves
    // it running.
    const Case cases[] = {
        {"LOADED", false}, {"LOADFAILED", false}, {"REWARD_EARNED", true},    {"LOADED_REWARD", true},
        {"loaded", true},  {"LOADED ", true},     {"BANNER_DISPLAYED", true},
    };
    StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case, because an earlier event may have cleared it.
        manager->IsPreloadingRewardedVideo = true;
        world.log().Clear();
        manager->OnTertiaryNetworkEvent(c.text);
        EXPECT_EQ(manager->IsPreloadingRewardedVideo, c.preloadingAfter);
        // Events that change nothing are logged too.
        EXPECT_TRUE(world.log().Contains(c.text));
    }
}

TEST_F(AdsManagerTest, TheRewardedInterstitialPreloadsThenShowsAndTheBannerShowsAtTheBottom) {
    StartUp();
    // The same method does both jobs: with nothing loaded it starts a preload, and once the advert
    // is ready it shows it.
    manager->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(world.log().Contains("Preloading rewarded ad..."));
    EXPECT_TRUE(manager->IsPreloadingRewardedVideo);
    // Long enough for the preload to finish; until then a call would find nothing ready to show.
    world.Advance(1.5);
    manager->PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(world.log().Contains("Showing rewarded ad..."));
    EXPECT_FALSE(manager->IsPreloadingRewardedVideo);
    ASSERT_EQ(OnScreenNetwork(), "tertiary");
    FinishAdvert();
    EXPECT_EQ(menu->rewards, 0) << "the third network's rewards pay nothing";

    manager->ShowBanner();
    EXPECT_TRUE(world.log().Contains("Showing banner ad"));
    EXPECT_THAT(CallsStartingWith(ads, "tertiary ShowBanner"),
                ElementsAre("tertiary ShowBanner -10000 -50000"));
    EXPECT_TRUE(ads.bannerShown());
}

// The live manager, unlike a copy, does unregister from both networks when it goes, and it clears
// the world's instance.
TEST_F(AdsManagerTest, DestroyingTheLiveManagerUnregistersItAndLogsItsTwoLines) {
    StartUp();
    world.Destroy(manager->gameObject());
    world.Step();
    EXPECT_EQ(AdsManager::instance(world), nullptr);
    EXPECT_EQ(AdvertManager(world), nullptr);
    // Exactly one removal from each network matches the single registration made at start-up.
    EXPECT_THAT(CallsStartingWith(ads, "primary RemoveListener"), ::testing::SizeIs(1));
    EXPECT_THAT(CallsStartingWith(ads, "tertiary RemoveEventReceiver"), ::testing::SizeIs(1));
    EXPECT_TRUE(world.log().Contains("InterstitialAdTest was destroyed!"));
    EXPECT_TRUE(world.log().Contains("AdViewTest was destroyed!"));
    // The networks still hold their videos, but without a manager there is nothing to show them,
    // so the offer reports failure.
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
}

}  // namespace
}  // namespace overmatch
