#pragma once
// The placement-based video network: once initialised it loads adverts by itself and reports
// readiness per placement. Every shown placement, interstitial or rewarded, ends with
// OnPrimaryAdFinished to every registered listener.

#include "platform/ads/PrimaryVideoListener.h"

#include <string_view>

namespace overmatch {

class PrimaryVideoNetwork {
public:
    // The placement used when a caller names none: the network's interstitial.
    static constexpr std::string_view kDefaultPlacement = "video";

    virtual ~PrimaryVideoNetwork() = default;

    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;

    // A listener must be removed before it is destroyed; no call reaches it afterwards.
    virtual void AddListener(PrimaryVideoListener& listener) = 0;
    virtual void RemoveListener(PrimaryVideoListener& listener) = 0;

    virtual bool IsReady(std::string_view placementId = kDefaultPlacement) const = 0;
    // Shows the placement if it is ready; otherwise nothing happens.
    virtual void Show(std::string_view placementId = kDefaultPlacement) = 0;

protected:
    PrimaryVideoNetwork() = default;
    PrimaryVideoNetwork(const PrimaryVideoNetwork&) = default;
    PrimaryVideoNetwork& operator=(const PrimaryVideoNetwork&) = default;
};

}  // namespace overmatch
