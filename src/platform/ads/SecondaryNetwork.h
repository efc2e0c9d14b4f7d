#pragma once
// The load-then-show network: it makes advert objects per placement id.

#include "platform/ads/SecondaryAdvert.h"

#include <memory>
#include <string_view>

namespace overmatch {

class SecondaryNetwork {
public:
    virtual ~SecondaryNetwork() = default;

    virtual std::unique_ptr<SecondaryAdvert> CreateInterstitial(std::string_view placementId) = 0;
    virtual std::unique_ptr<SecondaryAdvert> CreateRewardedVideo(std::string_view placementId) = 0;

protected:
    SecondaryNetwork() = default;
    SecondaryNetwork(const SecondaryNetwork&) = default;
    SecondaryNetwork& operator=(const SecondaryNetwork&) = default;
};

}  // namespace overmatch
