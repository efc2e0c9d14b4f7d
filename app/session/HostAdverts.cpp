/*
 * Installs the simulated networks, sets the key and points their call hook at the sink, or at
 * nothing when there is no sink.
 */
#include "session/HostAdverts.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/World.h"
#include "session/HostAnalyticsSink.h"
#include "session/SdkKey.h"

namespace overmatch {

void InstallHostAdverts(World& world, const std::shared_ptr<HostAnalyticsSink>& events) {
    SimulatedAds& ads = SimulatedAds::Install(world);
    world.State<AdNetworks>().sdkKey = ConfiguredSdkKey();
    ads.onCall = nullptr;
    if (events) {
        // Held weakly, so the hook does not keep the sink alive; once the sink is gone, calls are
        // dropped here.
        ads.onCall = [sink = std::weak_ptr<HostAnalyticsSink>(events)](const SimulatedAds::Call& call) {
            if (auto recorder = sink.lock()) recorder->RecordAdvertCall(call.text);
        };
    }
}

}  // namespace overmatch
