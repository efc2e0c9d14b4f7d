#pragma once
// What the simulated advert networks do, set by tests, designers and the host's `ads` command:
// what each network has to give, how long adverts last, how the viewer treats them, and two
// faults a real network shows now and then, for testing the game against them. The simulation
// reads these when it needs them, so a change holds from the next load or show on.

#include <string>

namespace overmatch {

// What a network has for one kind of advert.
enum class SimulatedAdSupply {
    Ready,  // loads succeed
    None,   // nothing comes: no advert and no answer
    Fail,   // loads fail with `SimulatedAdSettings::loadError`
};

// How the viewer treats the next advert shown.
enum class SimulatedViewer {
    Watch,   // to its end
    Skip,    // skips it after `leaveAfterSeconds`
    Close,   // closes it after `leaveAfterSeconds`
    Vanish,  // the advert's activity is taken away after `leaveAfterSeconds`, without a close
};

struct SimulatedAdSupplies {
    SimulatedAdSupply interstitial = SimulatedAdSupply::Ready;
    SimulatedAdSupply rewarded = SimulatedAdSupply::Ready;
};

struct SimulatedAdSettings {
    SimulatedAdSupplies primary;
    SimulatedAdSupplies secondary;
    SimulatedAdSupplies tertiary;
    // False: the primary network reports that this device is not supported.
    bool primarySupported = true;
    // The primary network's placements: its interstitial and its rewarded video. Any other
    // placement has nothing.
    std::string primaryInterstitialPlacement = "video";
    std::string primaryRewardedPlacement = "rewardedVideo";
    std::string loadError = "No advert could be loaded: the network did not answer";

    // Seconds of unscaled time.
    double loadSeconds = 1.0;   // from a load (or the primary's initialisation) to its answer
    double retrySeconds = 5.0;  // the primary network tries again after a load that brought nothing
    double rewardedSeconds = 30.0;
    double interstitialSeconds = 5.0;

    SimulatedViewer viewer = SimulatedViewer::Watch;
    double leaveAfterSeconds = 2.0;  // when a viewer who does not watch leaves (at most the length)

    // Faults on request: the callback that ends an advert (finished, closed, the closing event)
    // comes this many times, and every callback after the advert leaves the screen comes this
    // many seconds late.
    int closingRepeats = 1;
    double closingDelaySeconds = 0.0;
};

}  // namespace overmatch
