/*
 * Turns a press of the space key, or a direct call of Fire, into one launched copy of the bullet
 * template.
 */
#include "actors/Drone.h"

#include "actors/Launch.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void Drone::Update() {
    if (world().input().GetKeyDown("space")) Fire();
}

void Drone::Fire() {
    GameObject* copy = Launch(*this, bullet, bulletSpeed);
    if (!copy) return;
    // Launch is given no starting place, so the copy is moved to the spawn point afterwards.
    if (const GameObject* spawn = projectileSpawn.Get()) {
        copy->transform().SetPosition(spawn->transform().position());
    } else {
        world().log().Warning("Drone on '{}' has no projectileSpawn; the projectile starts at the drone",
                              gameObject().Path());
    }
}

}  // namespace overmatch
