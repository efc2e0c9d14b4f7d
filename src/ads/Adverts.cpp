#include "ads/Adverts.h"

#include "ads/AdvertService.h"
#include "platform/engine/World.h"

namespace overmatch {

AdvertService* AdvertManager(World& world) {
    return dynamic_cast<AdvertService*>(world.State<AdvertServices>().manager.Get());
}

bool OfferRewardedVideo(World& world, RewardedVideoType type) {
    if (AdvertService* manager = AdvertManager(world)) return manager->OfferRewardedVideo(type);
    world.log().Info("no advert manager: no rewarded video for offer {}", static_cast<int>(type));
    return false;
}

void ShowInterstitialStep(World& world, int& adsCounter) {
    if (AdvertService* manager = AdvertManager(world)) {
        manager->ShowInterstitialStep(adsCounter);
    } else {
        world.log().Info("no advert manager: no interstitial");
    }
}

void ShowSecondaryInterstitial(World& world) {
    if (AdvertService* manager = AdvertManager(world)) {
        manager->ShowSecondaryInterstitial();
    } else {
        world.log().Info("no advert manager: no interstitial");
    }
}

void ShowBanner(World& world) {
    if (AdvertService* manager = AdvertManager(world)) {
        manager->ShowBanner();
    } else {
        world.log().Info("no advert manager: no banner");
    }
}

void PreloadOrShowRewardedInterstitial(World& world) {
    if (AdvertService* manager = AdvertManager(world)) {
        manager->PreloadOrShowRewardedInterstitial();
    } else {
        world.log().Info("no advert manager: no rewarded interstitial");
    }
}

}  // namespace overmatch
