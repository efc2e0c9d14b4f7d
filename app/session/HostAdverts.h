#pragma once
// The host's advert networks: the simulated ones, installed into a world before its first
// frame, with the third network's key from ConfiguredSdkKey() and every call the game makes on
// them listed among the host's events.

#include <memory>

namespace overmatch {

class HostAnalyticsSink;
class World;

// `events` may be null (the calls are then only kept by the simulation).
void InstallHostAdverts(World& world, const std::shared_ptr<HostAnalyticsSink>& events);

}  // namespace overmatch
