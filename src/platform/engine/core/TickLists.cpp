/*
 * Keeps each hook's list in step with the index a component stores for it, so removal needs no
 * search.
 */
#include "platform/engine/core/TickLists.h"

namespace overmatch {

void TickLists::Add(Component& c) {
    for (int h = 0; h < kTickHookCount; ++h) {
        // An index of 0 or more means already listed, so a repeated Add changes nothing.
        if (!c.kind_->Ticks(static_cast<TickHook>(h)) || c.tickIndex_[h] >= 0) continue;
        c.tickIndex_[h] = static_cast<std::int32_t>(lists_[h].size());
        lists_[h].push_back(&c);
    }
}

void TickLists::Remove(Component& c) {
    for (int h = 0; h < kTickHookCount; ++h) {
        if (c.tickIndex_[h] < 0) continue;
        // Nulled rather than erased, so the other components' stored indices stay right until
        // Compact.
        lists_[h][static_cast<std::size_t>(c.tickIndex_[h])] = nullptr;
        c.tickIndex_[h] = -1;
        dirty_[h] = true;
    }
}

void TickLists::Compact() {
    for (int h = 0; h < kTickHookCount; ++h) {
        if (!dirty_[h]) continue;
        auto& list = lists_[h];
        std::size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            // From [A, null, B], B moves from index 2 to 1.
            c->tickIndex_[h] = static_cast<std::int32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
        dirty_[h] = false;
    }
}

}  // namespace overmatch
