/*
 * Flattens a source tree into arrays that refer to each other by position. The constructor walks
 * the tree depth first, working out each component's field ranges on the way, and then builds the
 * sorted source-to-position table, which needs the final object count.
 */
#include "platform/engine/core/CopyPlan.h"

#include "platform/engine/core/GameObject.h"

#include <algorithm>

namespace overmatch {

CopyPlan::CopyPlan(const GameObject& root) {
    Add(root, -1);
    const auto objectCount = static_cast<std::uint32_t>(objects_.size());
    entries_.reserve(size());
    for (std::uint32_t i = 0; i < objectCount; ++i) entries_.push_back({objects_[i].source, i});
    for (std::uint32_t i = 0; i < components_.size(); ++i) {
        // Components are numbered after all objects: with 3 objects, component 0 has position 3.
        entries_.push_back({components_[i].source, objectCount + i});
    }
    std::sort(entries_.begin(), entries_.end(), [](const CopyMap::Entry& a, const CopyMap::Entry& b) {
        // std::less orders unrelated pointers consistently, which a plain < does not promise.
        return std::less<const Object*>{}(a.source, b.source);
    });
}

// What is being destroyed is not copied.
void CopyPlan::Add(const GameObject& source, std::int32_t parent) {
    // Kept as an index because the recursion below grows objects_, which may move its elements.
    const auto position = static_cast<std::int32_t>(objects_.size());
    objects_.push_back({&source, parent, static_cast<std::uint32_t>(components_.size()), 0, 0});
    // All components of this object are added before any child is visited, so they form one
    // unbroken range.
    for (const auto& c : source.components()) {
        if (c->destroyPending_) continue;
        PlannedComponent planned{c.get(), &c->kind()};
        AddFields(*c, planned);
        components_.push_back(planned);
        ++objects_[static_cast<std::size_t>(position)].componentCount;
    }
    for (const Transform* child : source.transform().children()) {
        if (child->gameObject().IsDestroyPending()) continue;
        ++objects_[static_cast<std::size_t>(position)].childCount;
        Add(child->gameObject(), position);
    }
}

void CopyPlan::AddFields(const Component& source, PlannedComponent& planned) {
    // Block offsets count from the Object base, so they hold for other instances of the same kind
    // too.
    const auto* base = reinterpret_cast<const std::byte*>(static_cast<const Object*>(&source));
    std::vector<Block> bytes;
    planned.firstCopied = static_cast<std::uint32_t>(fields_.size());
    for (const FieldInfo& f : source.kind().fields) {
        if (!f.copy) continue;
        if (f.byteCopySize > 0 && f.address) {
            const auto* at = static_cast<const std::byte*>(f.address(static_cast<const Object*>(&source)));
            bytes.push_back(
                {static_cast<std::uint32_t>(at - base), static_cast<std::uint32_t>(f.byteCopySize)});
        } else {
            fields_.push_back(&f);
        }
    }
    planned.copiedCount = static_cast<std::uint32_t>(fields_.size()) - planned.firstCopied;
    // This pass looks only at `remap`, so a field may be listed here as well as being copied by
    // bytes or singly.
    planned.firstRemapped = static_cast<std::uint32_t>(fields_.size());
    for (const FieldInfo& f : source.kind().fields) {
        if (f.remap) fields_.push_back(&f);
    }
    planned.remappedCount = static_cast<std::uint32_t>(fields_.size()) - planned.firstRemapped;

    // Fields that lie end to end are one block; a gap may hold state that is not authored.
    std::sort(bytes.begin(), bytes.end(), [](const Block& a, const Block& b) { return a.offset < b.offset; });
    planned.firstBlock = static_cast<std::uint32_t>(blocks_.size());
    for (const Block& b : bytes) {
        // The first test stops a merge into the previous component's blocks. As {offset, size},
        // {8, 4} and {12, 8} join into {8, 12}, since 8 + 4 reaches 12; {24, 4} then starts a new
        // block, since 20 falls short of 24.
        if (blocks_.size() > planned.firstBlock && blocks_.back().offset + blocks_.back().size >= b.offset) {
            Block& last = blocks_.back();
            // Taking the larger end keeps the block from shrinking when a field lies inside it.
            last.size = std::max(last.offset + last.size, b.offset + b.size) - last.offset;
        } else {
            blocks_.push_back(b);
        }
    }
    planned.blockCount = static_cast<std::uint32_t>(blocks_.size()) - planned.firstBlock;
}

}  // namespace overmatch
