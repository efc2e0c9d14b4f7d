#pragma once
// The advert manager over the simulated networks, for the manager's tests: the networks are
// installed with a real-looking third-network key, each load answers after 1 s, and screens
// of the kinds the manager pays are small fakes that count their rewards.

#include "ads/AdsManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace overmatch::test {

// A screen controller as the manager sees one: a kind name and a reward handler.
template <typename Self>
struct FakeScreen : Component {
    int rewards = 0;
    void Reward() { ++rewards; }
};
struct FakeMainMenu : FakeScreen<FakeMainMenu> {
    static constexpr std::string_view kKindName = "MainMenu";
    static void Reflect(Reflector<FakeMainMenu>& r) { r.Handler("YesMainMenuReward", &FakeMainMenu::Reward); }
};
struct FakeLevelSelect : FakeScreen<FakeLevelSelect> {
    static constexpr std::string_view kKindName = "LevelSelect";
    static void Reflect(Reflector<FakeLevelSelect>& r) {
        r.Handler("YesLevelSelectReward", &FakeLevelSelect::Reward);
    }
};
// Of a kind the manager pays, but without the handler it calls.
struct FakeGearSelection : FakeScreen<FakeGearSelection> {
    static constexpr std::string_view kKindName = "GearSelection";
    static void Reflect(Reflector<FakeGearSelection>& r) {
        r.Handler("SomethingElse", &FakeGearSelection::Reward);
    }
};

inline const std::string kTestSdkKey(86, 'k');

// Installs the simulated networks into `world`; a fresh one per test.
inline SimulatedAds& InstallNetworks(World& world) {
    SimulatedAds& ads = SimulatedAds::Install(world);
    ads.settings.loadSeconds = 1.0;
    ads.settings.rewardedSeconds = 30.0;
    ads.settings.interstitialSeconds = 5.0;
    world.State<AdNetworks>().sdkKey = kTestSdkKey;
    return ads;
}

// A manager as its template authors it, joined to the active scene.
inline AdsManager& SpawnManager(World& world, const std::string& name = "AdsManager") {
    GameObject& object = world.CreateDetached(name);
    AdsManager& manager = object.AddComponent<AdsManager>();
    manager.adMode = AdMode::TestMode;
    manager.primaryGameId = "1234567";
    manager.secondaryInterstitialPlacementId = "inter-placement";
    manager.secondaryRewardedPlacementId = "reward-placement";
    world.AttachToScene(object);
    return manager;
}

// The calls the game made on the networks whose text starts with `prefix`.
inline std::vector<std::string> CallsStartingWith(const SimulatedAds& ads, std::string_view prefix) {
    std::vector<std::string> out;
    for (const SimulatedAds::Call& call : ads.calls()) {
        if (call.text.starts_with(prefix)) out.push_back(call.text);
    }
    return out;
}

}  // namespace overmatch::test
