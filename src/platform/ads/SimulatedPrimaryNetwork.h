#pragma once
// The placement-based video network, simulated after SimulatedAds::settings. Once initialised
// it loads each of its two placements (loadSeconds later), and again after each show; a load
// that brings nothing is tried again retrySeconds later. A shown placement ends, by the
// viewer: watched to the end → Finished; skipped or closed → Skipped; the activity taken away
// → Failed (the network still reports every shown placement as finished, with that result).

#include "platform/ads/PrimaryVideoNetwork.h"
#include "platform/ads/SimulatedAdSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace overmatch {

class SimulatedAds;

class SimulatedPrimaryNetwork : public PrimaryVideoNetwork {
public:
    explicit SimulatedPrimaryNetwork(SimulatedAds& ads) : ads_(ads) {}

    bool IsSupported() const override;
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::string_view gameId, bool testMode) override;
    void AddListener(PrimaryVideoListener& listener) override;
    void RemoveListener(PrimaryVideoListener& listener) override;
    bool IsReady(std::string_view placementId = kDefaultPlacement) const override;
    void Show(std::string_view placementId = kDefaultPlacement) override;

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
    };

    SimulatedAdSupply SupplyOf(const std::string& placement) const;
    void StartLoad(const std::string& placement, double seconds);
    void FinishLoad(const std::string& placement);
    // Calls `f` on each listener registered when it comes to it.
    template <typename F>
    void Broadcast(F f);

    SimulatedAds& ads_;
    // Callbacks owed by this network die with it.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    bool initialized_ = false;
    std::vector<PrimaryVideoListener*> listeners_;
    std::map<std::string, Placement, std::less<>> placements_;
};

}  // namespace overmatch
