#pragma once
// The shape of one source tree as a deep copy needs it, worked out once: its objects in
// pre-order with their parent's position, each object's components with their kinds, how each
// kind's authored fields are copied (the ones whose bytes are their value as a few blocks of
// bytes, the others one by one), which fields can hold references, and every source's
// position in the copy. A template keeps its plan until anything of its structure changes
// (an object or component added, removed, moved or marked for destruction); what is read
// afresh on each copy (names, tags, flags, poses and field values) may change freely.

#include "platform/engine/reflection/CopyMap.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class Component;
class ComponentKind;
class GameObject;
struct FieldInfo;

class CopyPlan {
public:
    explicit CopyPlan(const GameObject& root);
    CopyPlan(const CopyPlan&) = delete;
    CopyPlan& operator=(const CopyPlan&) = delete;

    struct Block {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct PlannedObject {
        const GameObject* source = nullptr;
        std::int32_t parent = -1;  // position among the objects, -1 for the root
        std::uint32_t firstComponent = 0;
        std::uint32_t componentCount = 0;
        std::uint32_t childCount = 0;
    };
    struct PlannedComponent {
        const Component* source = nullptr;
        const ComponentKind* kind = nullptr;
        std::uint32_t firstBlock = 0, blockCount = 0;
        std::uint32_t firstCopied = 0, copiedCount = 0;
        std::uint32_t firstRemapped = 0, remappedCount = 0;
    };

    const std::vector<PlannedObject>& objects() const { return objects_; }
    const std::vector<PlannedComponent>& components() const { return components_; }
    const std::vector<Block>& blocks() const { return blocks_; }
    // Fields copied one by one, then those remapped, as ranges the components name.
    const std::vector<const FieldInfo*>& fields() const { return fields_; }
    // Sorted by source; objects come first among the positions, then the components in order.
    const std::vector<CopyMap::Entry>& entries() const { return entries_; }
    std::size_t size() const { return objects_.size() + components_.size(); }

private:
    void Add(const GameObject& source, std::int32_t parent);
    void AddFields(const Component& source, PlannedComponent& planned);

    std::vector<PlannedObject> objects_;
    std::vector<PlannedComponent> components_;
    std::vector<Block> blocks_;
    std::vector<const FieldInfo*> fields_;
    std::vector<CopyMap::Entry> entries_;
};

}  // namespace overmatch
