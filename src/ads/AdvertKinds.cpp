/*
 * Adds each kind by its type to the caller's registry; a further advert component needs its own
 * Add line here.
 */
#include "ads/AdvertKinds.h"

#include "ads/AdsManager.h"
#include "ads/AdvertControls.h"
#include "ads/AnalyticsEvents.h"
#include "ads/CustomBannerAd.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterAdvertKinds(KindRegistry& kinds) {
    kinds.Add<AdsManager>();
    kinds.Add<AdvertControls>();
    kinds.Add<AnalyticsEvents>();
    kinds.Add<CustomBannerAd>();
}

}  // namespace overmatch
