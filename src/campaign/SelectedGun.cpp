/*
 * Looks up the profile's selected gun in the player's inventory and hands it to the controller to
 * equip.
 */
#include "campaign/SelectedGun.h"

#include "platform/engine/core/World.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponInventory.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void SelectedGun::Equip(World& world, GameObject& player, std::string_view who) {
    auto* controller = player.GetComponent<PlayerController>();
    const auto* inventory = player.GetComponent<WeaponInventory>();
    if (!controller || !inventory) return;
    const int gun = Prefs(world).GetCurrentlySelectedGun();
    const WeaponDescription* weapon = inventory->At(gun);
    if (!weapon) {
        world.log().Error("{}: the player's inventory has no gun {} ({} weapons); it carries gun 0", who, gun,
                          inventory->weapons.size());
        // Only the local choice changes. Gun 0 may be missing too, hence the second null test
        // before equipping.
        weapon = inventory->At(0);
    }
    if (weapon) controller->SetWeaponToEquip(*weapon);
}

}  // namespace overmatch
