#pragma once
// The frame services a world runs first and last in every frame, in the order they were added.
// The services' passes may change the list: a service added during one first runs in the next
// pass; one removed during it is skipped.

#include "platform/engine/core/FrameService.h"

#include <vector>

namespace overmatch {

class World;

class FrameServiceList {
public:
    // Adding a service that is in the list already changes nothing.
    void Add(FrameService& service);
    void Remove(FrameService& service);
    bool empty() const { return services_.empty(); }
    void Run(World& world) { Each(world, &FrameService::OnFrame); }
    void RunEnd(World& world) { Each(world, &FrameService::OnFrameEnd); }

private:
    void Each(World& world, void (FrameService::*hook)(World&));

    std::vector<FrameService*> services_;
    bool dirty_ = false;
};

}  // namespace overmatch
