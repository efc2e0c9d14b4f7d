#pragma once
// The gun the shop selected, drawn from a player's inventory by the gun's number: both the
// campaign's player and team battle's carry it from the start. A number the inventory does not
// have draws gun 0 and is logged under `who`; the stored number is left as it is, so a later
// inventory that has it draws it again.
//
// Depends on the profile and the shooter kit.

#include <string_view>

namespace overmatch {

class GameObject;
class World;

class SelectedGun {
public:
    // Nothing happens to a character without a player controller or an inventory.
    static void Equip(World& world, GameObject& player, std::string_view who);
};

}  // namespace overmatch
