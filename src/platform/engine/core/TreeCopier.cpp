#include "platform/engine/core/TreeCopier.h"

#include "platform/engine/core/CopyPlan.h"
#include "platform/engine/core/World.h"

#include <cstring>

namespace overmatch {

GameObject& TreeCopier::Copy(const CopyPlan& plan) {
    const auto& objects = plan.objects();
    const auto& components = plan.components();
    const auto& blocks = plan.blocks();
    const auto& fields = plan.fields();
    // No hook runs while a tree is copied, so no other copy can begin inside this one.
    std::vector<Object*>& copies = copies_;
    copies.assign(plan.size(), nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CopyPlan::PlannedObject& planned = objects[i];
        const GameObject& source = *planned.source;
        GameObject* parent = planned.parent < 0
                                 ? nullptr
                                 : static_cast<GameObject*>(copies[static_cast<std::size_t>(planned.parent)]);
        // Assigned rather than passed in: a recycled object's name keeps its room.
        GameObject& copy = world_.NewObject(std::string(), parent, GameObject::kDetachedScene);
        copies[i] = &copy;
        copy.name_ = source.name_;
        copy.tag_ = source.tag_;
        copy.activeSelf_ = source.activeSelf_;
        copy.transform_.localPosition_ = source.transform_.localPosition_;
        copy.transform_.localRotation_ = source.transform_.localRotation_;
        copy.transform_.localScale_ = source.transform_.localScale_;
        copy.transform_.children_.reserve(planned.childCount);
        copy.components_.reserve(planned.componentCount);
        for (std::uint32_t c = planned.firstComponent; c < planned.firstComponent + planned.componentCount;
             ++c) {
            const CopyPlan::PlannedComponent& pc = components[c];
            Component* made = Make(copy, *pc.kind);
            if (!made) continue;
            copies[objects.size() + c] = made;
            made->enabled_ = pc.source->enabled_;
            const auto* from = reinterpret_cast<const std::byte*>(static_cast<const Object*>(pc.source));
            auto* to = reinterpret_cast<std::byte*>(static_cast<Object*>(made));
            for (std::uint32_t b = pc.firstBlock; b < pc.firstBlock + pc.blockCount; ++b) {
                std::memcpy(to + blocks[b].offset, from + blocks[b].offset, blocks[b].size);
            }
            for (std::uint32_t f = pc.firstCopied; f < pc.firstCopied + pc.copiedCount; ++f) {
                fields[f]->copy(static_cast<const Object*>(pc.source), static_cast<Object*>(made));
            }
        }
    }
    // Remapped only once the whole tree exists: a reference may lead to a later sibling.
    const CopyMap map(plan.entries(), copies);
    for (std::size_t c = 0; c < components.size(); ++c) {
        const CopyPlan::PlannedComponent& pc = components[c];
        Object* made = copies[objects.size() + c];
        if (!made) continue;
        for (std::uint32_t f = pc.firstRemapped; f < pc.firstRemapped + pc.remappedCount; ++f) {
            fields[f]->remap(made, map);
        }
    }
    return *static_cast<GameObject*>(copies[0]);
}

// A fresh component on a copy being made: nothing of a detached object wakes, and the copy's
// own plan is none yet, so what GameObject::AddComponent does beyond this is not needed.
Component* TreeCopier::Make(GameObject& copy, const ComponentKind& kind) {
    if (!kind.construct) return copy.AddComponent(kind);
    ComponentPool& pool = world_.components_;
    Component* made = kind.construct(pool.Allocate(kind));
    made->gameObject_ = &copy;
    made->kind_ = &kind;
    copy.components_.push_back(ComponentPtr(made, ComponentDeleter{&pool}));
    world_.Register(*made);
    return made;
}

}  // namespace overmatch
