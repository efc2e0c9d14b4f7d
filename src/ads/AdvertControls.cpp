/*
 * Forwards taps; the overmatch:: prefix selects the free functions over the members of the same
 * name.
 */
#include "ads/AdvertControls.h"

#include "ads/Adverts.h"

namespace overmatch {

void AdvertControls::ShowBanner() { overmatch::ShowBanner(world()); }

void AdvertControls::PreloadOrShowRewardedInterstitial() {
    overmatch::PreloadOrShowRewardedInterstitial(world());
}

}  // namespace overmatch
