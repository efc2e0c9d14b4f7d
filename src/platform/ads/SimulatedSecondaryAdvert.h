#pragma once
// One simulated advert object of the load-then-show network. Load answers loadSeconds later
// (loaded, or failedToLoad with the settings' error; nothing at all when the network has
// none). Show puts it on screen (impression at once); when the viewer leaves it:
//   watched:            rewarded videos rewardValidated, then closed, activityDestroyed
//   skipped or closed:  closed, activityDestroyed
//   taken away:         activityDestroyed alone
// Callbacks go through the registered receiver object: none while it is missing or destroyed,
// and none once this advert is destroyed. The advert objects may outlive the network that made
// them, not the simulation's state.

#include "platform/ads/SecondaryAdvert.h"
#include "platform/ads/SimulatedAdSettings.h"
#include "platform/engine/reflection/Ref.h"

#include <memory>
#include <string_view>

namespace overmatch {

class SimulatedAds;

class SimulatedSecondaryAdvert : public SecondaryAdvert {
public:
    SimulatedSecondaryAdvert(SimulatedAds& ads, SecondaryAdvertKind kind, std::string_view placementId)
        : ads_(ads), kind_(kind), placementId_(placementId) {}

    SecondaryAdvertKind kind() const override { return kind_; }
    const std::string& placementId() const override { return placementId_; }
    void RegisterWith(GameObject& receiver) override;
    void SetCallbacks(SecondaryAdvertCallbacks callbacks) override;
    void Load() override;
    void Show() override;

private:
    enum class State { Created, Loading, Loaded, Failed, Shown };
    using Callback = std::function<void()> SecondaryAdvertCallbacks::*;

    bool rewarded() const { return kind_ == SecondaryAdvertKind::RewardedVideo; }
    void FinishLoad();
    void Ended(SimulatedViewer viewer);
    // Runs `callback` now if the receiver is there; it may destroy this advert.
    void Raise(Callback callback);
    void Emit(double seconds, Callback callback);

    SimulatedAds& ads_;
    SecondaryAdvertKind kind_;
    std::string placementId_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    Ref<GameObject> receiver_;
    SecondaryAdvertCallbacks callbacks_;
    State state_ = State::Created;
};

}  // namespace overmatch
