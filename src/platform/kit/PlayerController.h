#pragma once
// Draws and puts away the player's gun: the weapon it wants to equip configures the
// character's gun and draws it; Unequip puts it away. The weapons come from the character's
// WeaponInventory.

#include "platform/engine/core/Component.h"
#include "platform/kit/WeaponDescription.h"

#include <optional>
#include <string_view>

namespace overmatch {

class PlayerController : public Component {
public:
    static constexpr std::string_view kKindName = "PlayerController";

    // The weapon at `index` of the inventory is drawn. An index outside the inventory is
    // logged and changes nothing.
    void EquipWeapon(int index);
    void SetWeaponToEquip(const WeaponDescription& weapon);
    void Unequip();

    const std::optional<WeaponDescription>& weaponToEquip() const { return weaponToEquip_; }
    // The gun is drawn (its object active).
    bool isArmed() const;

    static void Reflect(Reflector<PlayerController>& r) {
        r.Handler("EquipWeapon", &PlayerController::EquipWeapon)
            .Handler("Unequip", &PlayerController::Unequip);
    }

private:
    std::optional<WeaponDescription> weaponToEquip_;
};

}  // namespace overmatch
