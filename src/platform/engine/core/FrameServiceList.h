#pragma once
// The frame services a world runs first in every frame, in the order they were added. The
// services' pass may change the list: a service added during it first runs in the next frame;
// one removed during it is skipped.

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
    void Run(World& world);

private:
    std::vector<FrameService*> services_;
    bool dirty_ = false;
};

}  // namespace overmatch
