#include "ads/Adverts.h"

#include "ads/AdvertService.h"
#include "platform/engine/World.h"

#include <string_view>

namespace overmatch {
namespace {

void CallManagerHandler(World& world, std::string_view name) {
    Component* manager = world.State<AdvertServices>().manager.Get();
    if (!manager) {
        world.log().Info("no advert manager: nothing for {}", name);
        return;
    }
    const HandlerInfo* handler = manager->kind().FindHandler(name);
    if (!handler || handler->argument != ArgumentKind::None) {
        world.log().Error("the advert manager {} declares no handler {}()", manager->kind().name, name);
        return;
    }
    handler->invoke(ToErased(manager), HandlerArgument{});
}

}  // namespace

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

void ShowBanner(World& world) { CallManagerHandler(world, "ShowBanner"); }

void PreloadOrShowRewardedInterstitial(World& world) {
    CallManagerHandler(world, "PreloadOrShowRewardedInterstitial");
}

}  // namespace overmatch
