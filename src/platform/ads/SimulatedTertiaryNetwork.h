#pragma once
// The SDK-key network, simulated after SimulatedAds::settings. It does nothing until it has a
// key (not empty, not the placeholder) and was initialised; it keeps no copy of the key and
// records only that one was set. Its events, to the receiver set when each is delivered:
//   interstitial:           "INTERSTITIAL_DISPLAYED" when shown; "INTERSTITIAL_CLOSED" when
//                           watched, skipped or closed (nothing when taken away);
//                           "INTERSTITIAL_FAILED" when the network fails (nothing when it has none)
//   banner:                 "BANNER_DISPLAYED"
//   rewarded interstitial:  "LOADED" or "LOADFAILED" for a load (nothing when it has none);
//                           "REWARDED_DISPLAYED" when shown; "REWARD_EARNED" when watched, then
//                           "REWARDED_CLOSED" when watched, skipped or closed
// Every rewarded event contains "REWARD".

#include "platform/ads/SimulatedAdSettings.h"
#include "platform/ads/TertiaryNetwork.h"

#include <memory>
#include <string>

namespace overmatch {

class SimulatedAds;

class SimulatedTertiaryNetwork : public TertiaryNetwork {
public:
    explicit SimulatedTertiaryNetwork(SimulatedAds& ads) : ads_(ads) {}

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetEventReceiver(std::string_view objectName, TertiaryListener& listener) override;
    void RemoveEventReceiver(TertiaryListener& listener) override;
    void SetRewardedVideoUserName(std::string_view userName) override;

    void ShowInterstitial() override;
    void ShowBanner(int horizontal, int vertical) override;
    bool IsRewardedInterstitialReady() const override { return initialized_ && rewardedReady_; }
    void LoadRewardedInterstitial() override;
    void ShowRewardedInterstitial() override;

private:
    void FinishRewardedLoad();
    // Tells the receiver set now; only from the frame loop, never from a call of the game.
    void Tell(const std::string& text);
    // Tells the receiver set then, `seconds` from now through the frame loop.
    void Event(double seconds, std::string text);
    // The event that ends an advert, with the settings' faults applied.
    void Closing(std::string text);

    SimulatedAds& ads_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    bool hasKey_ = false;
    bool initialized_ = false;
    TertiaryListener* receiver_ = nullptr;
    bool rewardedReady_ = false;
    bool rewardedLoading_ = false;
};

}  // namespace overmatch
