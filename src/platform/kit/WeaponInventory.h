#pragma once
// The weapons a character can draw, in the numbering of the game's gun list.

#include "platform/engine/core/Component.h"
#include "platform/kit/WeaponDescription.h"

#include <string_view>
#include <vector>

namespace overmatch {

class WeaponInventory : public Component {
public:
    static constexpr std::string_view kKindName = "WeaponInventory";

    std::vector<WeaponDescription> weapons;

    // The weapon at `index`, or null when the index is outside the list.
    const WeaponDescription* At(int index) const;

    static void Reflect(Reflector<WeaponInventory>& r) { r.Field("weapons", &WeaponInventory::weapons); }
};

}  // namespace overmatch
