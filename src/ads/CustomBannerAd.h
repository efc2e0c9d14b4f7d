#pragma once
// An in-house promotional banner: one of its prepared panels, chosen at random from the
// world's seeded source, is shown at each activation. A panel's download button opens the
// promoted app's store page, reports which banner was used, and shows a fresh random one.
//
// Depends on the analytics hook and the store pages of the profile.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CustomBannerAd : public Component {
public:
    static constexpr std::string_view kKindName = "CustomBannerAd";
    static constexpr std::string_view kEventPrefix = "CustomAds_";

    std::vector<std::string> adsName;  // each panel's name, in the order of `ads`
    std::vector<Ref<GameObject>> ads;  // the panels
    int _value = -1;                   // the panel shown now; -1 while none is

    void OnEnable() override;

    void ShowAd();
    // Bound to each panel's download button with the promoted app's store id.
    void DownloadButton(const std::string& bundleID);

    static void Reflect(Reflector<CustomBannerAd>& r) {
        r.Field("adsName", &CustomBannerAd::adsName)
            .Field("ads", &CustomBannerAd::ads)
            .Handler("ShowAd", &CustomBannerAd::ShowAd)
            .Handler("DownloadButton", &CustomBannerAd::DownloadButton);
    }
};

}  // namespace overmatch
