#pragma once
// The generational identity of an engine object: a slot index plus the generation the slot
// had when the object was registered. Zero generation means "no object".

#include <cstdint>
#include <functional>

namespace overmatch {

struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsEmpty() const { return generation == 0; }
    constexpr bool operator==(const Id&) const = default;
};

}  // namespace overmatch

template <>
struct std::hash<overmatch::Id> {
    std::size_t operator()(const overmatch::Id& id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
