#pragma once
// The screens' way to the advert manager. The manager, a component that implements
// AdvertService, registers itself in world.State<AdvertServices>(); while none is registered,
// or once it has been destroyed, every call below is a no-operation and no video is offered.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/RewardedVideoType.h"

namespace overmatch {

class AdvertService;
class World;

// Program-run state: the live advert manager, as a component that implements AdvertService.
struct AdvertServices {
    Ref<Component> manager;
};

// The registered manager, or null.
AdvertService* AdvertManager(World& world);

// The rewarded-video offer: true when a video tagged `type` is showing; false (without a
// manager, or when no network has a video) means the screen shows its no-video reaction.
bool OfferRewardedVideo(World& world, RewardedVideoType type);
// One step of the interstitial rotation with the caller's counter; the counter stays as it is
// without a manager.
void ShowInterstitialStep(World& world, int& adsCounter);
void ShowSecondaryInterstitial(World& world);
// The third network's banner and rewarded interstitial.
void ShowBanner(World& world);
void PreloadOrShowRewardedInterstitial(World& world);

}  // namespace overmatch
