/*
 * Finds or makes a projectile object for a shot, with copies listed by template name. Being
 * inactive is what marks a copy as free, so activating one is also what takes it.
 */
#include "platform/kit/ProjectilePool.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/Shot.h"

namespace overmatch {

Projectile* ProjectilePool::Take(World& world, const GameObject& original, const Shot& shot) {
    if (!original.GetComponent<Projectile>()) {
        world.log().Error("The projectile template '{}' has no Projectile", original.name());
        return nullptr;
    }
    std::vector<Ref<GameObject>>& list = copies[original.name()];
    // Dropped first because the loop dereferences each entry unchecked, and a copy about to be
    // destroyed must not be reused.
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r || r.Get()->IsDestroyPending(); });
    for (const Ref<GameObject>& r : list) {
        GameObject* copy = r.Get();
        if (copy->activeSelf()) continue;
        Projectile* projectile = copy->GetComponent<Projectile>();
        // Ready before it is active: a camera the last use left on must not come on with it.
        projectile->Prepare(shot);
        copy->SetActive(true);
        return projectile;
    }
    GameObject& copy = world.Instantiate(original, shot.origin, Quat::LookRotation(shot.direction));
    // Listed while still in use, so a later shot can find it once inactive: with three copies
    // flying, a fourth shot grows the list to four.
    list.emplace_back(copy);
    Projectile* projectile = copy.GetComponent<Projectile>();
    projectile->Prepare(shot);
    return projectile;
}

}  // namespace overmatch
