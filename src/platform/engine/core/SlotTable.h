#pragma once
// The world's table of identities. Each registered object or component holds a slot; its Id
// is the slot's index and the generation the slot had. Freeing a slot moves its generation on,
// so an old Id never resolves again, even once the slot is reused. Every Ref read looks up
// here, so the lookups stay inline.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Id.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class SlotTable {
public:
    SlotTable() { slots_.emplace_back(); }  // slot 0 stays empty so that Id{} never resolves

    // A slot for `object`, which must stay where it is until its slot is freed.
    Id Add(GameObject& object) { return Add(object, false); }
    Id Add(Component& component) { return Add(component, true); }
    void Free(Id id) {
        Slot& s = slots_[id.index];
        s.object = nullptr;
        s.isComponent = false;
        if (++s.generation == 0) s.generation = 1;
        freeSlots_.push_back(id.index);
    }

    Object* Resolve(Id id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation
                   ? slots_[id.index].object
                   : nullptr;
    }
    Component* ResolveComponent(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation && s.isComponent ? static_cast<Component*>(s.object) : nullptr;
    }
    GameObject* ResolveGameObject(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation && s.object && !s.isComponent
                   ? static_cast<GameObject*>(s.object)
                   : nullptr;
    }

private:
    // Inline: a spawn registers each of its objects and components, and a discard frees them.
    Id Add(Object& object, bool isComponent) {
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

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        bool isComponent = false;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

}  // namespace overmatch
