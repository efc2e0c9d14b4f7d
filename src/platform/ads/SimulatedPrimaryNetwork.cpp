/*
 * Runs each placement through a cycle of loading, ready, shown and loading again, with timing left
 * to the shared SimulatedAds queue. Initialize starts the cycle, FinishLoad makes a placement
 * ready or schedules a retry, and Show hands it to Present, whose end callback starts the next
 * load. Listeners hear of each step through Broadcast. Callbacks that capture this network are
 * queued with alive_, so they lapse when it is destroyed.
 */
#include "platform/ads/SimulatedPrimaryNetwork.h"

#include "platform/ads/SimulatedAds.h"

#include <fmt/format.h>

#include <algorithm>

namespace overmatch {

bool SimulatedPrimaryNetwork::IsSupported() const { return ads_.settings.primarySupported; }

// The call is recorded even when it has no effect. An unsupported device leaves initialized_
// false, so a later call can still succeed once the setting changes.
void SimulatedPrimaryNetwork::Initialize(std::string_view gameId, bool testMode) {
    ads_.Record(fmt::format("primary Initialize gameId={} test={}", gameId, testMode));
    if (initialized_ || !IsSupported()) return;
    initialized_ = true;
    StartLoad(ads_.settings.primaryInterstitialPlacement, ads_.settings.loadSeconds);
    StartLoad(ads_.settings.primaryRewardedPlacement, ads_.settings.loadSeconds);
}

void SimulatedPrimaryNetwork::AddListener(PrimaryVideoListener& listener) {
    ads_.Record("primary AddListener");
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void SimulatedPrimaryNetwork::RemoveListener(PrimaryVideoListener& listener) {
    ads_.Record("primary RemoveListener");
    std::erase(listeners_, &listener);
}

bool SimulatedPrimaryNetwork::IsReady(std::string_view placementId) const {
    auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.ready;
}

// The rewarded name is tested first, so it wins if both settings hold the same placement.
SimulatedAdSupply SimulatedPrimaryNetwork::SupplyOf(const std::string& placement) const {
    const SimulatedAdSettings& s = ads_.settings;
    if (placement == s.primaryRewardedPlacement) return s.primary.rewarded;
    if (placement == s.primaryInterstitialPlacement) return s.primary.interstitial;
    return SimulatedAdSupply::None;
}

template <typename F>
void SimulatedPrimaryNetwork::Broadcast(F f) {
    // A listener may remove itself or others, or the game may replace this network, while
    // being told; each is asked for afresh.
    const std::vector<PrimaryVideoListener*> snapshot = listeners_;
    std::weak_ptr<const int> alive = alive_;
    for (PrimaryVideoListener* listener : snapshot) {
        // The token is tested before listeners_ is read, because the previous listener may have
        // destroyed this object.
        if (alive.expired()) return;
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) f(*listener);
    }
}

// The guard keeps at most one load in flight per placement and none while an advert is waiting to
// be shown.
void SimulatedPrimaryNetwork::StartLoad(const std::string& placement, double seconds) {
    Placement& p = placements_[placement];
    if (p.ready || p.loading) return;
    p.loading = true;
    ads_.Deliver(seconds, alive_, [this, placement] { FinishLoad(placement); });
}

void SimulatedPrimaryNetwork::FinishLoad(const std::string& placement) {
    // Cleared first, otherwise the retries below would be turned away by StartLoad. The supply is
    // read only now, so a setting changed during the load decides its outcome.
    placements_[placement].loading = false;
    switch (SupplyOf(placement)) {
        case SimulatedAdSupply::Ready:
            // Set before the broadcast so that a listener can call Show from inside
            // OnPrimaryAdReady.
            placements_[placement].ready = true;
            Broadcast([&placement](PrimaryVideoListener& l) { l.OnPrimaryAdReady(placement); });
            return;
        case SimulatedAdSupply::Fail: {
            const std::string message = fmt::format("{}: {}", placement, ads_.settings.loadError);
            // A listener may replace this network on hearing the error, so the retry first checks
            // that the object still exists.
            std::weak_ptr<const int> alive = alive_;
            Broadcast([&message](PrimaryVideoListener& l) { l.OnPrimaryAdError(message); });
            if (!alive.expired()) StartLoad(placement, ads_.settings.retrySeconds);
            return;
        }
        case SimulatedAdSupply::None:
            StartLoad(placement, ads_.settings.retrySeconds);
            return;
    }
}

void SimulatedPrimaryNetwork::Show(std::string_view placementId) {
    const std::string placement(placementId);
    ads_.Record(fmt::format("primary Show {}", placement));
    if (!IsReady(placement)) return;
    const bool rewarded = placement == ads_.settings.primaryRewardedPlacement;
    SimulatedAds::OnScreen what{"primary", rewarded ? "rewarded video" : "interstitial", placement,
                                rewarded ? ads_.settings.rewardedSeconds : ads_.settings.interstitialSeconds};
    // This callback runs when the advert leaves the screen. With the default settings, a rewarded
    // video shown at 10 s and watched leaves at about 40 s and is ready again at about 41 s; a
    // closing delay postpones the finished report but not the reload.
    const bool shown = ads_.Present(std::move(what), alive_, [this, placement](SimulatedViewer viewer) {
        const ShowResult result = viewer == SimulatedViewer::Watch    ? ShowResult::Finished
                                  : viewer == SimulatedViewer::Vanish ? ShowResult::Failed
                                                                      : ShowResult::Skipped;
        ads_.DeliverClosing(alive_, [this, placement, result] {
            Broadcast([&](PrimaryVideoListener& l) { l.OnPrimaryAdFinished(placement, result); });
        });
        StartLoad(placement, ads_.settings.loadSeconds);
    });
    if (!shown) return;
    // Cleared only once the advert is on screen, so a refused show leaves the placement ready for
    // another try.
    placements_[placement].ready = false;
    ads_.Deliver(0, alive_, [this, placement] {
        Broadcast([&](PrimaryVideoListener& l) { l.OnPrimaryAdStarted(placement); });
    });
}

}  // namespace overmatch
