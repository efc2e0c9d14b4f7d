/*
 * Ties the level actors to the shooter kit: a flag kept in the world's own state lets four
 * handlers join KitRules once, and from then on the kit's hooks call OnRayHit and the last_bullet
 * functions.
 */
#include "actors/ActorRules.h"

#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "actors/LastBulletShot.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/Shot.h"

namespace overmatch {
namespace {

struct ActorRulesState {
    bool installed = false;
};

void OnRayHit(Gun&, const Shot& shot) {
    // A shot that met nothing has no hit, and a hit may give no collider; both end as null here.
    Collider* collider = shot.hit ? shot.hit->collider.Get() : nullptr;
    if (!collider) return;
    GameObject& struck = collider->gameObject();
    if (GrenadeTrigger* charge = struck.GetComponent<GrenadeTrigger>()) charge->OnHitGrenade();
    // Not an else: a charge mounted on a vehicle goes off, and the same shot then reaches the
    // vehicle.
    if (ExplosiveObjects* vehicle = struck.GetComponentInParent<ExplosiveObjects>()) vehicle->OnHitGrenade();
}

}  // namespace

void InstallActorRules(World& world) {
    bool& installed = world.State<ActorRulesState>().installed;
    if (installed) return;
    // Without this flag a second call would add OnRayHit again and one shot would strike twice.
    installed = true;
    KitRules& rules = world.State<KitRules>();
    rules.onRayHit.Add(OnRayHit);
    rules.afterFollow.Add(last_bullet::CheckForLastCharacterHealth);
    rules.projectileTaken.Add(last_bullet::OnProjectileTaken);
    rules.projectileHeld.Add(last_bullet::OnProjectileHeld);
}

}  // namespace overmatch
