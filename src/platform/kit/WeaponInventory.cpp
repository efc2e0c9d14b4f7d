/*
 * Bounds-checked weapon lookup; the pointer aims into the vector, so changing the list can
 * invalidate it.
 */
#include "platform/kit/WeaponInventory.h"

namespace overmatch {

const WeaponDescription* WeaponInventory::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size()) return nullptr;
    return &weapons[static_cast<std::size_t>(index)];
}

}  // namespace overmatch
