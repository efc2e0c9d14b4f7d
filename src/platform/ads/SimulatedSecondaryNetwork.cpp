/*
 * Turns each request into a new SimulatedSecondaryAdvert after recording the request with its
 * placement. The two methods differ only in the kind they pass on. The caller owns the advert,
 * which is handed the same ads_ that the network refers to.
 */
#include "platform/ads/SimulatedSecondaryNetwork.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SimulatedSecondaryAdvert.h"

#include <fmt/format.h>

namespace overmatch {

std::unique_ptr<SecondaryAdvert> SimulatedSecondaryNetwork::CreateInterstitial(std::string_view placementId) {
    ads_.Record(fmt::format("secondary CreateInterstitial {}", placementId));
    return std::make_unique<SimulatedSecondaryAdvert>(ads_, SecondaryAdvertKind::Interstitial, placementId);
}

std::unique_ptr<SecondaryAdvert> SimulatedSecondaryNetwork::CreateRewardedVideo(
    std::string_view placementId) {
    ads_.Record(fmt::format("secondary CreateRewardedVideo {}", placementId));
    return std::make_unique<SimulatedSecondaryAdvert>(ads_, SecondaryAdvertKind::RewardedVideo, placementId);
}

}  // namespace overmatch
