/*
 * Plays the network's part by recording each call in ads_, then acting on it only if
 * initialisation has succeeded. Adverts go on screen through ads_.Present, and what the viewer
 * does comes back to a callback that queues the matching event. Events reach the receiver through
 * Tell, mostly by way of Event or Closing. A rewarded advert must be loaded before it can be
 * shown, while interstitials and banners need no load.
 */
#include "platform/ads/SimulatedTertiaryNetwork.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/Log.h"

#include <fmt/format.h>

namespace overmatch {

void SimulatedTertiaryNetwork::SetSdkKey(std::string_view key) {
    // The key is a secret: neither it nor anything derived from it is kept or recorded.
    ads_.Record("tertiary SetSdkKey");
    // Each call decides anew, so an empty or placeholder key after a good one clears the flag; a
    // network already initialised stays so.
    hasKey_ = !key.empty() && key != AdNetworks::kPlaceholderSdkKey;
}

void SimulatedTertiaryNetwork::Initialize() {
    ads_.Record("tertiary Initialize");
    // A repeated call is recorded but changes nothing. Without a key the flag stays false, so a
    // later call can still succeed once a key is set.
    if (initialized_) return;
    if (!hasKey_) {
        if (Log* log = ads_.log()) log->Warning("the third advert network stays off: it has no SDK key");
        return;
    }
    initialized_ = true;
}

void SimulatedTertiaryNetwork::SetEventReceiver(std::string_view objectName, TertiaryListener& listener) {
    ads_.Record(fmt::format("tertiary SetEventReceiver {}", objectName));
    receiver_ = &listener;
}

void SimulatedTertiaryNetwork::RemoveEventReceiver(TertiaryListener& listener) {
    ads_.Record("tertiary RemoveEventReceiver");
    // Compares first, so a listener that was already replaced cannot remove its successor.
    if (receiver_ == &listener) receiver_ = nullptr;
}

void SimulatedTertiaryNetwork::SetRewardedVideoUserName(std::string_view userName) {
    ads_.Record(fmt::format("tertiary SetRewardedVideoUserName {}", userName));
}

void SimulatedTertiaryNetwork::Tell(const std::string& text) {
    if (receiver_) receiver_->OnTertiaryNetworkEvent(text);
}

void SimulatedTertiaryNetwork::Event(double seconds, std::string text) {
    // The text is moved into the callback because it runs after this call has returned; alive_
    // goes along because the callback uses this.
    ads_.Deliver(seconds, alive_, [this, text = std::move(text)] { Tell(text); });
}

void SimulatedTertiaryNetwork::Closing(std::string text) {
    ads_.DeliverClosing(alive_, [this, text = std::move(text)] { Tell(text); });
}

void SimulatedTertiaryNetwork::ShowInterstitial() {
    ads_.Record("tertiary ShowInterstitial");
    if (!initialized_) return;
    switch (ads_.settings.tertiary.interstitial) {
        case SimulatedAdSupply::Ready:
            break;
        case SimulatedAdSupply::Fail:
            Event(0, "INTERSTITIAL_FAILED");
            return;
        case SimulatedAdSupply::None:
            return;
    }
    SimulatedAds::OnScreen what{"tertiary", "interstitial", "", ads_.settings.interstitialSeconds};
    const bool shown = ads_.Present(std::move(what), alive_, [this](SimulatedViewer viewer) {
        if (viewer != SimulatedViewer::Vanish) Closing("INTERSTITIAL_CLOSED");
    });
    // Queued only if Present accepted the advert; a refused one yields no event at all.
    if (shown) Event(0, "INTERSTITIAL_DISPLAYED");
}

void SimulatedTertiaryNetwork::ShowBanner(int horizontal, int vertical) {
    ads_.Record(fmt::format("tertiary ShowBanner {} {}", horizontal, vertical));
    if (!initialized_) return;
    ads_.ShowBanner();
    Event(0, "BANNER_DISPLAYED");
}

void SimulatedTertiaryNetwork::LoadRewardedInterstitial() {
    ads_.Record("tertiary LoadRewardedInterstitial");
    // One load at a time, and none while an advert is waiting to be shown, so repeated requests
    // cannot produce a second "LOADED".
    if (!initialized_ || rewardedReady_ || rewardedLoading_) return;
    rewardedLoading_ = true;
    ads_.Deliver(ads_.settings.loadSeconds, alive_, [this] { FinishRewardedLoad(); });
}

void SimulatedTertiaryNetwork::FinishRewardedLoad() {
    // Cleared before any event, so a receiver told "LOADFAILED" may ask for another load at once.
    // The supply setting is read here, when the load ends, not when it was asked for.
    rewardedLoading_ = false;
    switch (ads_.settings.tertiary.rewarded) {
        case SimulatedAdSupply::Ready:
            rewardedReady_ = true;
            Tell("LOADED");
            return;
        case SimulatedAdSupply::Fail:
            Tell("LOADFAILED");
            return;
        case SimulatedAdSupply::None:
            return;
    }
}

void SimulatedTertiaryNetwork::ShowRewardedInterstitial() {
    ads_.Record("tertiary ShowRewardedInterstitial");
    if (!IsRewardedInterstitialReady()) return;
    SimulatedAds::OnScreen what{"tertiary", "rewarded interstitial", "", ads_.settings.rewardedSeconds};
    const bool shown = ads_.Present(std::move(what), alive_, [this](SimulatedViewer viewer) {
        if (viewer == SimulatedViewer::Vanish) return;
        // The reward is queued before the closing event and only for a viewer who watched;
        // skipping or closing leads to the closing event alone.
        if (viewer == SimulatedViewer::Watch) Event(ads_.AfterEndSeconds(), "REWARD_EARNED");
        Closing("REWARDED_CLOSED");
    });
    if (!shown) return;
    // Showing uses up the loaded advert, so the next show needs a new load. If Present refuses,
    // the advert stays ready.
    rewardedReady_ = false;
    Event(0, "REWARDED_DISPLAYED");
}

}  // namespace overmatch
