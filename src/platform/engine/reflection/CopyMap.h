#pragma once
// While an object tree is copied, maps every object and component of the source tree to
// its copy, so that references inside the copied tree can be pointed into the copy. The
// sources are listed once, sorted, each with its position among the copies: a copy made again
// from the same list only fills in the copies, and inserts or hashes nothing.

#include "platform/engine/reflection/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

namespace overmatch {

class CopyMap {
public:
    struct Entry {
        const Object* source = nullptr;
        std::uint32_t position = 0;  // into the copies
    };

    // `sorted` by source (std::less), each position within `copies`.
    CopyMap(std::span<const Entry> sorted, std::span<Object* const> copies)
        : sorted_(sorted), copies_(copies) {}

    // The copy of `source`, or null when `source` lies outside the copied tree.
    Object* Find(const Object* source) const {
        auto it = std::lower_bound(
            sorted_.begin(), sorted_.end(), source,
            [](const Entry& e, const Object* s) { return std::less<const Object*>{}(e.source, s); });
        return it != sorted_.end() && it->source == source ? copies_[it->position] : nullptr;
    }

private:
    std::span<const Entry> sorted_;
    std::span<Object* const> copies_;
};

}  // namespace overmatch
