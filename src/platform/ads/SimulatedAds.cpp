/*
 * Keeps one full-screen advert slot and one time-ordered callback queue, shared by the simulated
 * networks. The networks fill them through Present and Deliver, and OnFrame drains both. The slot
 * is handled before the queue, so with no closing delay the callbacks queued by an advert's end
 * run in that same frame. Weak tokens from the senders decide whether an owed callback still runs.
 * Install has to come first, because without a world the clock reads 0 and no frames arrive.
 */
#include "platform/ads/SimulatedAds.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedPrimaryNetwork.h"
#include "platform/ads/SimulatedSecondaryNetwork.h"
#include "platform/ads/SimulatedTertiaryNetwork.h"
#include "platform/engine/core/World.h"

#include <algorithm>
#include <iterator>

namespace overmatch {

SimulatedAds::~SimulatedAds() {
    if (!world_) return;
    world_->RemoveFrameService(*this);
    // An advert that can no longer leave the screen must not keep the game waiting.
    if (showing_) world_->SetGameSuspended(false);
}

// A repeated call registers the frame service only once but still replaces all three networks, and
// whatever is held against a replaced network's expired token is then dropped.
SimulatedAds& SimulatedAds::Install(World& world) {
    SimulatedAds& ads = world.State<SimulatedAds>();
    if (!ads.world_) {
        ads.world_ = &world;
        world.AddFrameService(ads);
    }
    AdNetworks& networks = world.State<AdNetworks>();
    networks.primary = std::make_unique<SimulatedPrimaryNetwork>(ads);
    networks.secondary = std::make_unique<SimulatedSecondaryNetwork>(ads);
    networks.tertiary = std::make_unique<SimulatedTertiaryNetwork>(ads);
    return ads;
}

double SimulatedAds::Now() const { return world_ ? world_->unscaledTime() : 0.0; }

Log* SimulatedAds::log() const { return world_ ? &world_->log() : nullptr; }

void SimulatedAds::Record(std::string text) {
    calls_.push_back(Call{std::move(text), world_ ? world_->frameCount() : 0, Now()});
    if (onCall) onCall(calls_.back());
}

void SimulatedAds::Deliver(double seconds, std::weak_ptr<const void> sender, std::function<void()> callback) {
    pending_.push_back(
        Pending{Now() + std::max(seconds, 0.0), nextSequence_++, std::move(sender), std::move(callback)});
}

double SimulatedAds::AfterEndSeconds() const { return std::max(settings.closingDelaySeconds, 0.0); }

// Each repeat is its own queue entry with the same delay, so closingRepeats of 2 runs the callback
// twice in a row.
void SimulatedAds::DeliverClosing(std::weak_ptr<const void> sender, std::function<void()> callback) {
    for (int i = 0; i < settings.closingRepeats; ++i) Deliver(AfterEndSeconds(), sender, callback);
}

bool SimulatedAds::Present(OnScreen what, std::weak_ptr<const void> owner, Ended ended) {
    if (showing_) {
        if (Log* l = log()) {
            l->Warning("the {} network's {} was not shown: another advert is on screen", what.network,
                       what.kind);
        }
        return false;
    }
    const SimulatedViewer viewer = settings.viewer;
    const double length = std::max(what.secondsLeft, 0.0);
    // With leaveAfterSeconds 2, a skipped 5-second advert stays 2 seconds; a setting of 8 would be
    // cut to 5.
    const double stays =
        viewer == SimulatedViewer::Watch ? length : std::clamp(settings.leaveAfterSeconds, 0.0, length);
    what.secondsLeft = length;
    onScreen_ = std::move(what);
    showing_ = Showing{std::move(owner), viewer, stays, std::move(ended)};
    if (world_) world_->SetGameSuspended(true);
    return true;
}

// Needs showing_ to be set. The slot is emptied and the game resumed before the owner is told, so
// the owner's callback can present another advert.
void SimulatedAds::EndShowing(bool tellOwner) {
    Showing ended = std::move(*showing_);
    showing_.reset();
    onScreen_.reset();
    if (world_) world_->SetGameSuspended(false);
    if (tellOwner && !ended.owner.expired() && ended.ended) ended.ended(ended.viewer);
}

void SimulatedAds::OnFrame(World& world) {
    if (showing_) {
        if (showing_->owner.expired()) {
            // The advert's object is gone (disposed while showing): its activity goes with it.
            EndShowing(false);
        } else {
            const double dt = world.frameDuration();
            onScreen_->secondsLeft = std::max(onScreen_->secondsLeft - dt, 0.0);
            showing_->staysFor -= dt;
            if (showing_->staysFor <= World::kTimeEpsilon) EndShowing(true);
        }
    }
    if (pending_.empty()) return;
    // What is asked for while these run waits for the next frame, even if due at once.
    const double now = Now() + World::kTimeEpsilon;
    // Due entries are moved out of pending_ before any runs, because a callback may call Deliver
    // and grow that vector.
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [now](const Pending& p) { return p.due > now; });
    std::vector<Pending> due(std::make_move_iterator(notDue), std::make_move_iterator(pending_.end()));
    pending_.erase(notDue, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Pending& p : due) {
        // Checked just before each call, since an earlier callback in this batch may have
        // destroyed the sender.
        if (!p.sender.expired()) p.callback();
    }
}

}  // namespace overmatch
