/*
 * Keeps unowned pointers to services and calls one chosen hook on each in turn; removal leaves a
 * null that the end of a pass sweeps out.
 */
#include "platform/engine/core/FrameServiceList.h"

#include <algorithm>

namespace overmatch {

void FrameServiceList::Add(FrameService& service) {
    if (std::find(services_.begin(), services_.end(), &service) == services_.end()) {
        services_.push_back(&service);
    }
}

void FrameServiceList::Remove(FrameService& service) {
    // Only marked here: the services' pass may be walking the list.
    auto it = std::find(services_.begin(), services_.end(), &service);
    if (it != services_.end()) {
        *it = nullptr;
        dirty_ = true;
    }
}

void FrameServiceList::Each(World& world, void (FrameService::*hook)(World&)) {
    // The count is fixed and entries are read by position, so an Add that reallocates the vector
    // cannot upset the loop.
    const std::size_t count = services_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (FrameService* service = services_[i]) (service->*hook)(world);
    }
    if (dirty_) {
        std::erase(services_, nullptr);
        dirty_ = false;
    }
}

}  // namespace overmatch
