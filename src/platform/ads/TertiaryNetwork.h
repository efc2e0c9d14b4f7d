#pragma once
// The SDK-key network: interstitials, a banner and rewarded interstitials, shown by the
// network itself once it is initialised with a key. It reports what happens as event texts.
// The key is a secret: implementations never log or record it.

#include "platform/ads/TertiaryListener.h"

#include <string_view>

namespace overmatch {

class TertiaryNetwork {
public:
    virtual ~TertiaryNetwork() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // The network names the scene object that receives its events; events go to `listener`,
    // which must be removed before it is destroyed.
    virtual void SetEventReceiver(std::string_view objectName, TertiaryListener& listener) = 0;
    virtual void RemoveEventReceiver(TertiaryListener& listener) = 0;
    virtual void SetRewardedVideoUserName(std::string_view userName) = 0;

    virtual void ShowInterstitial() = 0;
    // The position pair in the network's own codes (e.g. centred horizontally, at the bottom).
    virtual void ShowBanner(int horizontal, int vertical) = 0;
    virtual bool IsRewardedInterstitialReady() const = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual void ShowRewardedInterstitial() = 0;

protected:
    TertiaryNetwork() = default;
    TertiaryNetwork(const TertiaryNetwork&) = default;
    TertiaryNetwork& operator=(const TertiaryNetwork&) = default;
};

}  // namespace overmatch
