// The advert manager's interstitials: the rotation over the three networks with each
// controller's own counter, and the secondary network's fresh request after every show call.

#include "AdsManagerTest.h"

#include "ads/Adverts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using test::AdsManagerTest;
using test::CallsStartingWith;
using ::testing::ElementsAre;

// Runs four steps per supply, one full cycle of the counter and the start of the next. Counter 0
// tries the primary and then the secondary, 1 the secondary and then the third, and 2 the third
// alone. The third is no substitute at 0, so with nothing else to show that step stays empty.
TEST_F(AdsManagerTest, TheRotationShowsPrimarySecondaryThirdAndFallsBackAsNetworksRunDry) {
    struct Case {
        const char* name;
        SimulatedAdSupply primary;
        SimulatedAdSupply secondary;
        std::vector<std::string> shown;  // per step: the network on screen, or "none"
    };
    const std::vector<Case> cases = {
        {"all ready",
         SimulatedAdSupply::Ready,
         SimulatedAdSupply::Ready,
         {"primary", "secondary", "tertiary", "primary"}},
        {"no secondary interstitial",
         SimulatedAdSupply::Ready,
         SimulatedAdSupply::None,
         {"primary", "tertiary", "tertiary", "primary"}},
        {"no primary interstitial",
         SimulatedAdSupply::None,
         SimulatedAdSupply::Ready,
         {"secondary", "secondary", "tertiary", "secondary"}},
        {"only the third network",
         SimulatedAdSupply::None,
         SimulatedAdSupply::Fail,
         {"none", "tertiary", "tertiary", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no loaded advert or pending request carries over.
        World w;
        SimulatedAds& a = test::InstallNetworks(w);
        // The supplies are set before the manager joins the scene, so its first loads already meet
        // them.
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
            // 10 s in all: 5 s on screen, 3 s until the new request and 1 s to load, with 1 s to
            // spare.
            w.Advance(a.settings.interstitialSeconds + 5.0);  // it ends; the 3 s re-request loads
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_THAT(counters, ElementsAre(1, 2, 0, 1))
            << "the counter advances whether or not anything shows";
    }
}

TEST_F(AdsManagerTest, EachControllersCounterKeepsItsOwnPlaceInTheRotation) {
    StartUp();
    int campaign = 0;
    int battle = 0;
    ShowInterstitialStep(world, campaign);
    // Ends the advert after the length the fixture sets, so the screen is free for the next
    // controller.
    FinishAdvert(5.0);
    ShowInterstitialStep(world, battle);
    EXPECT_EQ(campaign, 1);
    EXPECT_EQ(battle, 1);
    EXPECT_EQ(OnScreenNetwork(), "primary") << "the other controller starts its own rotation";

    // Valid counters are 0 to 2. 7 is treated as 0, so the step moves it on to 1.
    int corrupt = 7;
    FinishAdvert(5.0);
    ShowInterstitialStep(world, corrupt);
    EXPECT_EQ(corrupt, 1) << "a counter outside the cycle starts it again";
    EXPECT_TRUE(world.log().Contains("out of its cycle"));
}

TEST_F(AdsManagerTest, EverySecondaryShowCallRequestsAFreshAdvertThreeSecondsOfGameTimeLater) {
    StartUp();
    // Counts since the world began, so the request made at start-up is included and the count
    // starts from 1.
    const auto interstitialRequests = [&] {
        return CallsStartingWith(ads, "secondary CreateInterstitial").size();
    };
    manager->ShowSecondaryInterstitial();
    ASSERT_EQ(OnScreenNetwork(), "secondary");
    world.Advance(ads.settings.interstitialSeconds + 0.05);  // the game is suspended while it shows
    ASSERT_EQ(OnScreenNetwork(), "none");
    world.SetTimeScale(0.0f);
    manager->ShowSecondaryInterstitial();  // nothing loaded: only the request is scheduled
    world.Advance(10.0);
    EXPECT_EQ(interstitialRequests(), 1u) << "game time stands still";
    world.SetTimeScale(1.0f);
    // Together with the 0.05 s after the advert this stays below 3 s for both calls.
    world.Advance(2.9);
    EXPECT_EQ(interstitialRequests(), 1u);
    // 3.1 s of game time since the second call, so both requests are due: 1 + 2 = 3.
    world.Advance(0.2);
    EXPECT_EQ(interstitialRequests(), 3u) << "one for each show call";
    // Longer than the 1 s a load takes, so the fresh advert is ready.
    world.Advance(1.5);
    EXPECT_TRUE(manager->isSecondaryInterstitialLoaded);
    EXPECT_TRUE(world.log().Contains("Interstitial ad did close."));
}

}  // namespace
}  // namespace overmatch
