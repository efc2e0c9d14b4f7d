/*
 * Hands out and takes back identity slots, reusing the most recently freed one first, so the table
 * grows only when no freed slot is left.
 */
#include "platform/engine/core/SlotTable.h"

namespace overmatch {

Id SlotTable::Add(Object& object, bool isComponent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = &object;
    s.isComponent = isComponent;
    return Id{index, s.generation};
}

void SlotTable::Free(Id id) {
    Slot& s = slots_[id.index];
    s.object = nullptr;
    s.isComponent = false;
    // A counter that wraps skips 0, so no slot ever carries generation 0.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(id.index);
}

}  // namespace overmatch
