#pragma once
// The controls of a screen that reach the third network's banner and rewarded interstitial.
// The advert manager lives in no screen's scene file (it survives scene loads), so a control
// cannot be bound to it directly; these handlers pass the tap on to the live manager through
// the advert seam, and do nothing while there is none.
//
// Depends on the advert seam only.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class AdvertControls : public Component {
public:
    static constexpr std::string_view kKindName = "AdvertControls";

    void ShowBanner();
    // Shows a rewarded interstitial when one is ready, else has one loaded for the next tap.
    void PreloadOrShowRewardedInterstitial();

    static void Reflect(Reflector<AdvertControls>& r) {
        r.Handler("ShowBanner", &AdvertControls::ShowBanner)
            .Handler("PreloadOrShowRewardedInterstitial", &AdvertControls::PreloadOrShowRewardedInterstitial);
    }
};

}  // namespace overmatch
