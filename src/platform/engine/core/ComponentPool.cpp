/*
 * Carves slots from aligned blocks when a kind has no freed slot, and returns a destroyed
 * component's slot to its kind's pool.
 */
#include "platform/engine/core/ComponentPool.h"

#include "platform/engine/core/Component.h"

namespace overmatch {

void* ComponentPool::AllocateNew(Pool& pool, const ComponentKind& kind) {
    if (pool.slotSize == 0) {
        pool.align = std::max(kind.align, alignof(void*));
        // Rounding up keeps each slot in a block aligned: size 20 at alignment 8 gives 27 / 8 * 8
        // = 24.
        pool.slotSize = (kind.size + pool.align - 1) / pool.align * pool.align;
    }
    if (pool.blocks.empty() || pool.usedInLastBlock == kSlotsPerBlock) {
        auto* block = static_cast<std::byte*>(
            ::operator new(pool.slotSize* kSlotsPerBlock, std::align_val_t(pool.align)));
        pool.blocks.emplace_back(block, AlignedDelete{pool.align});
        pool.usedInLastBlock = 0;
    }
    return pool.blocks.back().get() + pool.slotSize * pool.usedInLastBlock++;
}

void ComponentDeleter::operator()(Component* component) const {
    // Read before the destructor runs, as the component cannot be asked afterwards.
    const ComponentKind& kind = component->kind();
    // The slot starts at the most-derived object, which need not be the Component base.
    void* slot = dynamic_cast<void*>(component);
    component->~Component();
    pool->Free(kind, slot);
}

}  // namespace overmatch
