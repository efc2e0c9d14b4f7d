#pragma once
// The load-then-show network, simulated after SimulatedAds::settings: it makes
// SimulatedSecondaryAdvert objects.

#include "platform/ads/SecondaryNetwork.h"

namespace overmatch {

class SimulatedAds;

class SimulatedSecondaryNetwork : public SecondaryNetwork {
public:
    explicit SimulatedSecondaryNetwork(SimulatedAds& ads) : ads_(ads) {}

    std::unique_ptr<SecondaryAdvert> CreateInterstitial(std::string_view placementId) override;
    std::unique_ptr<SecondaryAdvert> CreateRewardedVideo(std::string_view placementId) override;

private:
    SimulatedAds& ads_;
};

}  // namespace overmatch
