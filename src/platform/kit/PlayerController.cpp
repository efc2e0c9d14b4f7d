/*
 * Equipping looks up a weapon description, remembers it, configures the gun below the character
 * and activates the gun's object. Being armed is not stored: isArmed reads it from the gun's
 * active state.
 */
#include "platform/kit/PlayerController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/Gun.h"
#include "platform/kit/WeaponInventory.h"

namespace overmatch {

void PlayerController::EquipWeapon(int index) {
    const WeaponInventory* inventory = GetComponent<WeaponInventory>();
    const WeaponDescription* weapon = inventory ? inventory->At(index) : nullptr;
    if (!weapon) {
        world().log().Warning(
            "PlayerController on '{}': no weapon {} in the inventory of {}; the gun stays as it is",
            gameObject().Path(), index, inventory ? inventory->weapons.size() : 0);
        return;
    }
    SetWeaponToEquip(*weapon);
}

void PlayerController::SetWeaponToEquip(const WeaponDescription& weapon) {
    // Remembered even when the character has no gun to configure.
    weaponToEquip_ = weapon;
    // Passing true includes inactive objects, which is how a gun put away by Unequip is found
    // again.
    Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) return;
    gun->Configure(weapon);
    gun->gameObject().SetActive(true);
}

void PlayerController::Unequip() {
    // A gun on the character's own object is left alone, since deactivating that object would
    // switch off the whole character.
    if (Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
        gun && &gun->gameObject() != &gameObject()) {
        gun->gameObject().SetActive(false);
    }
}

bool PlayerController::isArmed() const {
    const Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    return gun && gun->isActiveAndEnabled();
}

}  // namespace overmatch
