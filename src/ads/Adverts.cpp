/*
 * Passes each advert request from the screens to the manager found in the world's state at the
 * moment of the call. The lookup is repeated every time, so a manager that registers late or is
 * destroyed makes a difference from the next call on. Without a manager the request leaves one log
 * line.
 */
#include "ads/Adverts.h"

#include "ads/AdvertService.h"
#include "platform/engine/core/World.h"

namespace overmatch {
namespace {

// Hands the call to the registered manager, or logs what was not shown without one.
template <typename Call>
void CallManager(World& world, const char* missed, Call call) {
    if (AdvertService* manager = AdvertManager(world)) {
        call(*manager);
    } else {
        world.log().Info("no advert manager: {}", missed);
    }
}

}  // namespace

AdvertService* AdvertManager(World& world) {
    // The slot holds a plain Component, so a registered component that does not implement
    // AdvertService gives null, just like an empty slot.
    return dynamic_cast<AdvertService*>(world.State<AdvertServices>().manager.Get());
}

bool OfferRewardedVideo(World& world, RewardedVideoType type) {
    // Does not go through CallManager, which returns nothing, because the screen needs the answer.
    if (AdvertService* manager = AdvertManager(world)) return manager->OfferRewardedVideo(type);
    world.log().Info("no advert manager: no rewarded video for offer {}", static_cast<int>(type));
    return false;
}

void ShowInterstitialStep(World& world, int& adsCounter) {
    CallManager(world, "no interstitial", [&](AdvertService& m) { m.ShowInterstitialStep(adsCounter); });
}

void ShowSecondaryInterstitial(World& world) {
    CallManager(world, "no interstitial", [](AdvertService& m) { m.ShowSecondaryInterstitial(); });
}

void ShowBanner(World& world) {
    CallManager(world, "no banner", [](AdvertService& m) { m.ShowBanner(); });
}

void PreloadOrShowRewardedInterstitial(World& world) {
    CallManager(world, "no rewarded interstitial",
                [](AdvertService& m) { m.PreloadOrShowRewardedInterstitial(); });
}

}  // namespace overmatch
