/*
 * Moves one advert object forward through its states, from Created to Loaded and Shown, or to
 * Failed. Load and Show act only in the state they expect, so each takes effect once. Answers go
 * through the SimulatedAds queue under alive_, and on delivery the receiver is checked before the
 * game's callback runs.
 */
#include "platform/ads/SimulatedSecondaryAdvert.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/GameObject.h"

#include <fmt/format.h>

namespace overmatch {

void SimulatedSecondaryAdvert::RegisterWith(GameObject& receiver) {
    ads_.Record(fmt::format("secondary RegisterWith {} {}", placementId_, receiver.name()));
    receiver_ = Ref<GameObject>(receiver);
}

void SimulatedSecondaryAdvert::SetCallbacks(SecondaryAdvertCallbacks callbacks) {
    ads_.Record(fmt::format("secondary SetCallbacks {}", placementId_));
    callbacks_ = std::move(callbacks);
}

void SimulatedSecondaryAdvert::Load() {
    ads_.Record(fmt::format("secondary Load {}", placementId_));
    if (state_ != State::Created) return;
    state_ = State::Loading;
    ads_.Deliver(ads_.settings.loadSeconds, alive_, [this] { FinishLoad(); });
}

void SimulatedSecondaryAdvert::FinishLoad() {
    const SimulatedAdSupplies& supplies = ads_.settings.secondary;
    switch (rewarded() ? supplies.rewarded : supplies.interstitial) {
        case SimulatedAdSupply::Ready:
            state_ = State::Loaded;
            Raise(&SecondaryAdvertCallbacks::loaded);
            return;
        case SimulatedAdSupply::Fail: {
            state_ = State::Failed;
            GameObject* receiver = receiver_.Get();
            // Copied for the same reason as in Raise, which cannot be used here because this
            // callback takes an argument.
            auto failed = callbacks_.failedToLoad;
            if (receiver && !receiver->IsDestroyPending() && failed) failed(ads_.settings.loadError);
            return;
        }
        case SimulatedAdSupply::None:
            // No answer is given, yet the object is spent: a later Load is ignored, as after a
            // failure.
            state_ = State::Failed;
            return;
    }
}

void SimulatedSecondaryAdvert::Show() {
    ads_.Record(fmt::format("secondary Show {}", placementId_));
    if (state_ != State::Loaded) return;
    SimulatedAds::OnScreen what{
        "secondary", rewarded() ? "rewarded video" : "interstitial", placementId_,
        rewarded() ? ads_.settings.rewardedSeconds : ads_.settings.interstitialSeconds};
    // A refusal leaves the state at Loaded, so Show can be called again later.
    if (!ads_.Present(std::move(what), alive_, [this](SimulatedViewer viewer) { Ended(viewer); })) return;
    state_ = State::Shown;
    Emit(0, &SecondaryAdvertCallbacks::impression);
}

// Everything queued here shares one delay, so the order of the calls sets the order of arrival. A
// watched rewarded video with closingRepeats 2 gives rewardValidated, closed, closed,
// activityDestroyed.
void SimulatedSecondaryAdvert::Ended(SimulatedViewer viewer) {
    const double after = ads_.AfterEndSeconds();
    if (viewer == SimulatedViewer::Vanish) {
        ads_.DeliverClosing(alive_, [this] { Raise(&SecondaryAdvertCallbacks::activityDestroyed); });
        return;
    }
    // A rewarded video left early raises neither reward callback.
    if (viewer == SimulatedViewer::Watch && rewarded()) {
        Emit(after, &SecondaryAdvertCallbacks::rewardValidated);
    }
    ads_.DeliverClosing(alive_, [this] { Raise(&SecondaryAdvertCallbacks::closed); });
    Emit(after, &SecondaryAdvertCallbacks::activityDestroyed);
}

void SimulatedSecondaryAdvert::Raise(Callback callback) {
    GameObject* receiver = receiver_.Get();
    if (!receiver || receiver->IsDestroyPending()) return;
    // A copy: the game may dispose of this advert from inside the callback.
    std::function<void()> f = callbacks_.*callback;
    if (f) f();
}

// The member pointer is resolved at delivery, so callbacks set in the meantime are the ones used.
void SimulatedSecondaryAdvert::Emit(double seconds, Callback callback) {
    ads_.Deliver(seconds, alive_, [this, callback] { Raise(callback); });
}

}  // namespace overmatch
