#pragma once
// The advert networks of one world, as program-run state: world.State<AdNetworks>(). The host
// program and tests install them before the advert manager starts; a network left null is
// one this device does not have (never ready, never initialised).

#include "platform/ads/PrimaryVideoNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/ads/TertiaryNetwork.h"

#include <memory>
#include <string>

namespace overmatch {

struct AdNetworks {
    // The text that stands for "no key configured": the third network stays off with it.
    static constexpr std::string_view kPlaceholderSdkKey = "YOUR_SDK_KEY_HERE";

    std::unique_ptr<PrimaryVideoNetwork> primary;
    std::unique_ptr<SecondaryNetwork> secondary;
    std::unique_ptr<TertiaryNetwork> tertiary;
    // The third network's key, from the environment or the build; never logged.
    std::string sdkKey{kPlaceholderSdkKey};
};

}  // namespace overmatch
