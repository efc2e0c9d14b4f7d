#pragma once
// Lists whose members keep their own place in the list (in the member `index`, -1 when not
// listed), so that removal needs no search. Removal keeps the order of the rest, and so
// renumbers every member after the removed one.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace overmatch {

// Takes `item` out of `list`; false, and nothing changes, when it is not listed.
template <typename T>
bool EraseIndexed(std::vector<T*>& list, T& item, std::int32_t T::*index) {
    if (item.*index < 0) return false;
    const auto at = static_cast<std::size_t>(item.*index);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < list.size(); ++i) list[i]->*index = static_cast<std::int32_t>(i);
    item.*index = -1;
    return true;
}

}  // namespace overmatch
