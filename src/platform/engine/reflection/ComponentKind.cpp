/*
 * Numbers component kinds, settles is-a questions and finds fields and handlers by name.
 */
#include "platform/engine/reflection/ComponentKind.h"

#include <atomic>

namespace overmatch {

std::uint32_t ComponentKind::NextIndex() {
    static std::atomic<std::uint32_t> next{0};
    // Relaxed order is enough: the atomic add alone makes the numbers unique.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// IsA comes here when no answer is stored; one cast then serves all instances of this exact kind.
bool ComponentKind::Decide(const ComponentKind& base, const Component& instance) const {
    const bool yes = base.isInstance(instance);
    answers_.Store(base.index, yes);
    return yes;
}

const FieldInfo* ComponentKind::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const HandlerInfo* ComponentKind::FindHandler(std::string_view handlerName) const {
    for (const auto& h : handlers) {
        if (h.name == handlerName) return &h;
    }
    return nullptr;
}

}  // namespace overmatch
