#pragma once
// Storage for the components of one world, in blocks per kind: components of a kind made one
// after another sit side by side, so the per-frame walk over them reads memory in order
// instead of jumping between separate allocations. Freed slots are reused.

#include "platform/engine/reflection/ComponentKind.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace overmatch {

class Component;

class ComponentPool {
public:
    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    // Uninitialised memory for one instance of `kind`. A spawn asks for one per component, and
    // most are served from the slots freed before, inline.
    void* Allocate(const ComponentKind& kind) {
        Pool& pool = PoolOf(kind);
        if (pool.freeSlots.empty()) return AllocateNew(pool, kind);
        void* slot = pool.freeSlots.back();
        pool.freeSlots.pop_back();
        return slot;
    }
    void Free(const ComponentKind& kind, void* slot) { PoolOf(kind).freeSlots.push_back(slot); }

private:
    struct AlignedDelete {
        std::size_t align;
        void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t(align)); }
    };
    struct Pool {
        std::size_t slotSize = 0;
        std::size_t align = alignof(std::max_align_t);
        std::vector<std::unique_ptr<std::byte, AlignedDelete>> blocks;
        std::size_t usedInLastBlock = 0;
        std::vector<void*> freeSlots;
    };
    static constexpr std::size_t kSlotsPerBlock = 256;
    void* AllocateNew(Pool& pool, const ComponentKind& kind);
    Pool& PoolOf(const ComponentKind& kind) {
        if (kind.index >= pools_.size()) pools_.resize(kind.index + 1);
        return pools_[kind.index];
    }

    // By the kind's index: every spawn and destroy asks for a pool per component, and an
    // index is found without hashing.
    std::vector<Pool> pools_;
};

// Destroys a component and hands its memory back to the pool it came from.
struct ComponentDeleter {
    ComponentPool* pool = nullptr;
    void operator()(Component* component) const;
};

using ComponentPtr = std::unique_ptr<Component, ComponentDeleter>;

}  // namespace overmatch
