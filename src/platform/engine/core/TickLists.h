#pragma once
// The world's per-hook lists of the components to tick: a component is in a hook's list while
// it is enabled on an active object and has started, and only if its class overrides the hook.
// A walk goes over the components counted when it began: one added during it waits for the
// next walk; one removed during it is nulled in place and skipped, and Compact closes the gaps
// at the end of the frame, when no walk runs.

#include "platform/engine/core/Component.h"

#include <array>
#include <cstddef>
#include <vector>

namespace overmatch {

class TickLists {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void Compact();

    // Defined here so that the walk compiles into the frame that calls it.
    template <TickHook hook>
    void Run() {
        // A list is in starting order, not in memory order: once components of a kind reuse
        // freed slots of the ComponentPool, neighbours in the list lie anywhere in its blocks,
        // where the hardware cannot guess the next address. Naming the component a few places
        // ahead overlaps those cache misses; on a list in memory order it costs nothing
        // measurable. A prefetch never faults, on null or anything else.
        constexpr std::size_t kPrefetchAhead = 8;
        auto& list = lists_[hook];
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kPrefetchAhead < n) __builtin_prefetch(list[i + kPrefetchAhead]);
            Component* c = list[i];
            if (!c) continue;
            if constexpr (hook == kTickUpdate) {
                c->Update();
            } else if constexpr (hook == kTickLate) {
                c->LateUpdate();
            } else {
                c->FixedUpdate();
            }
        }
    }

private:
    std::array<std::vector<Component*>, kTickHookCount> lists_;
    std::array<bool, kTickHookCount> dirty_{};
};

}  // namespace overmatch
