/*
 * Shows one random panel whenever the component is enabled, and picks again after each download
 * click. `_value` carries the choice from ShowAd to DownloadButton, which turns it into the event
 * name.
 */
#include "ads/CustomBannerAd.h"

#include "ads/AnalyticsEvents.h"
#include "platform/engine/core/World.h"
#include "profile/StorePages.h"

namespace overmatch {

void CustomBannerAd::OnEnable() { ShowAd(); }

void CustomBannerAd::ShowAd() {
    // Hide the whole set first, so that the previous choice does not stay visible beside the new
    // one.
    for (const Ref<GameObject>& panel : ads) {
        if (GameObject* object = panel.Get()) object->SetActive(false);
    }
    if (ads.empty()) {
        _value = -1;
        return;
    }
    _value = world().random().Range(0, static_cast<int>(ads.size()));
    if (GameObject* object = ads[static_cast<std::size_t>(_value)].Get()) object->SetActive(true);
}

void CustomBannerAd::DownloadButton(const std::string& bundleID) {
    if (_value >= 0 && static_cast<std::size_t>(_value) < adsName.size()) {
        // Must come before the ShowAd below, which overwrites `_value` with the next panel's
        // index.
        AnalyticsEvents::Report(world(),
                                std::string(kEventPrefix) + adsName[static_cast<std::size_t>(_value)]);
    } else if (_value >= 0) {
        world().log().Warning("CustomBannerAd '{}': banner {} has no name ({} names); no event reported",
                              gameObject().Path(), _value, adsName.size());
    }
    OpenAppDetailsPage(world(), bundleID);
    ShowAd();
}

}  // namespace overmatch
