#pragma once
// What the game's screens ask of the advert manager: the rewarded-video offer, a step of the
// interstitial rotation, the secondary network's interstitial and the third network's banner
// and rewarded interstitial. The manager implements it
// and registers itself in the world's AdvertServices; screens reach it only through the free
// functions of Adverts.h, which do nothing while no manager is registered.

#include "profile/RewardedVideoType.h"

namespace overmatch {

class AdvertService {
public:
    virtual ~AdvertService() = default;

    // Shows a rewarded video tagged `type` (the primary network first, then the secondary)
    // and returns true, or returns false when neither has one.
    virtual bool OfferRewardedVideo(RewardedVideoType type) = 0;
    // One step of the interstitial rotation, advancing the caller's own counter.
    virtual void ShowInterstitialStep(int& adsCounter) = 0;
    virtual void ShowSecondaryInterstitial() = 0;
    virtual void ShowBanner() = 0;
    // Shows the third network's rewarded interstitial when one is ready, else loads one.
    virtual void PreloadOrShowRewardedInterstitial() = 0;

protected:
    AdvertService() = default;
    AdvertService(const AdvertService&) = default;
    AdvertService& operator=(const AdvertService&) = default;
};

}  // namespace overmatch
