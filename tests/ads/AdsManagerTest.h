#pragma once
// The fixture of the advert manager's own tests: the simulated networks in a fresh world, and
// a live manager whose adverts have all loaded beside a main menu screen once StartUp ran.

#include "AdsManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace overmatch::test {

class AdsManagerTest : public ::testing::Test {
protected:
    World world;
    SimulatedAds& ads = InstallNetworks(world);
    AdsManager* manager = nullptr;
    FakeMainMenu* menu = nullptr;

    void StartUp() {
        manager = &SpawnManager(world);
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
    std::string OnScreenNetwork() const {
        return ads.onScreen() ? ads.onScreen()->network : std::string("none");
    }
};

}  // namespace overmatch::test
