#pragma once
// The simulated advert networks' shared state, as program-run state: world.State<SimulatedAds>().
// Install puts the three simulated networks into world.State<AdNetworks>(); tests and the host
// then steer them through `settings`. The simulation keeps the one full-screen advert that can
// be on screen (the game is suspended while it is), the calls the game made on the networks,
// and the callbacks owed to the game, which it delivers in the frame loop, in its own clock of
// unscaled time, never from inside the call that caused them.

#include "platform/ads/SimulatedAdSettings.h"
#include "platform/engine/core/FrameService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class Log;

class SimulatedAds : public FrameService {
public:
    struct Call {
        std::string text;
        std::uint64_t frame = 0;
        double time = 0;  // unscaled
    };
    // The full-screen advert showing now.
    struct OnScreen {
        std::string network;  // "primary", "secondary", "tertiary"
        std::string kind;     // "interstitial", "rewarded video", "rewarded interstitial"
        std::string placement;
        double secondsLeft = 0;
    };
    // What a sender does when its advert leaves the screen, given how the viewer left it.
    using Ended = std::function<void(SimulatedViewer)>;

    SimulatedAds() = default;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;
    ~SimulatedAds() override;

    // Installs fresh simulated networks into world.State<AdNetworks>() (replacing any there) and
    // returns world.State<SimulatedAds>(). Call it before the advert manager starts.
    static SimulatedAds& Install(World& world);

    SimulatedAdSettings settings;

    // Every call the game made on a network, in order; queries that change nothing are left out.
    const std::vector<Call>& calls() const { return calls_; }
    // Hears each call as it is recorded (the host merges them into its event list).
    std::function<void(const Call&)> onCall;

    const std::optional<OnScreen>& onScreen() const { return onScreen_; }
    // The tertiary network's banner (not full screen: the game goes on under it).
    bool bannerShown() const { return bannerShown_; }

    // ---- for the simulated networks ----
    void Record(std::string text);
    // Runs `callback` in the frame loop `seconds` from now, unless `sender` is gone by then.
    // Callbacks due in one frame run in the order they were asked for.
    void Deliver(double seconds, std::weak_ptr<const void> sender, std::function<void()> callback);
    // Delivers the callback that ends an advert, with the settings' faults applied.
    void DeliverClosing(std::weak_ptr<const void> sender, std::function<void()> callback);
    // The delay of every callback that follows an advert's end.
    double AfterEndSeconds() const;
    // Puts an advert on screen for as long as the viewer (read now) stays, and suspends the game;
    // `ended` runs in the frame the advert leaves. False when another advert is on screen. An
    // advert whose `owner` is gone leaves the screen without `ended`.
    bool Present(OnScreen what, std::weak_ptr<const void> owner, Ended ended);
    void ShowBanner() { bannerShown_ = true; }
    Log* log() const;

private:
    struct Pending {
        double due;
        std::uint64_t sequence;
        std::weak_ptr<const void> sender;
        std::function<void()> callback;
    };
    struct Showing {
        std::weak_ptr<const void> owner;
        SimulatedViewer viewer;
        double staysFor;  // until the viewer leaves
        Ended ended;
    };

    void OnFrame(World& world) override;
    void EndShowing(bool tellOwner);
    double Now() const;

    World* world_ = nullptr;
    std::vector<Call> calls_;
    std::vector<Pending> pending_;
    std::uint64_t nextSequence_ = 1;
    std::optional<OnScreen> onScreen_;
    std::optional<Showing> showing_;
    bool bannerShown_ = false;
};

}  // namespace overmatch
