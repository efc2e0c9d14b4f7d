/*
 * Fire settles a finished reload, checks CanFire, casts one ray into a Shot, then passes that Shot
 * through the rules, the projectile and the damage step. Rules may alter the Shot on its way, and
 * its `deliverHit` decides whether the damage lands now or waits for a later DeliverHit. Reloading
 * has no per-frame update: `reloadDoneAt_` holds the finishing time, and the queries compare it
 * with the clock when asked.
 */
#include "platform/kit/Gun.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/ProjectilePool.h"
#include "platform/kit/WeaponDescription.h"

namespace overmatch {
namespace {

// Game time is a sum of frame durations: an interval of 0.15 s is over after nine frames of
// 1/60 s even though their sum rounds a hair below it.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void Gun::Awake() { ammo_ = clipSize; }

bool Gun::ReloadDue() const { return reloadDoneAt_ && world().time() + kTimeTolerance >= *reloadDoneAt_; }

// Writes down what ammo() merely reports. It has to run before `ammo_` is used directly: with an
// empty clip and a reload just over, CanFire sees a full clip, but Fire would count the stale 0
// down to -1.
void Gun::SettleReload() {
    if (!ReloadDue()) return;
    ammo_ = clipSize;
    reloadDoneAt_.reset();
}

int Gun::ammo() const { return ReloadDue() ? clipSize : ammo_; }

bool Gun::isReloading() const { return reloadDoneAt_ && !ReloadDue(); }

void Gun::Reload() {
    SettleReload();
    // A call during a reload does not restart its timer, and a full clip starts none.
    if (reloadDoneAt_ || ammo_ >= clipSize) return;
    reloadDoneAt_ = world().time() + reloadTime;
}

// `reloadTime` and `range` stay as set on the gun. `lastShotAt_` stays too, so a weapon change
// does not skip the wait after the last shot, though the new `fireInterval` now measures it.
void Gun::Configure(const WeaponDescription& weapon) {
    weaponName = weapon.name;
    damage = weapon.damage;
    fireInterval = weapon.fireInterval;
    clipSize = weapon.clipSize;
    ammo_ = clipSize;
    reloadDoneAt_.reset();
}

bool Gun::CanFire() const {
    if (!isActiveAndEnabled() || ammo() <= 0 || isReloading()) return false;
    // A gun that has not fired yet has no wait. After a shot at 2.00 s with an interval of 0.15 s,
    // the next is refused until 2.15 s, less the tolerance.
    if (lastShotAt_ && world().time() + kTimeTolerance < *lastShotAt_ + fireInterval) return false;
    const CharacterMotor* motor = carrier().GetComponent<CharacterMotor>();
    return !motor || !motor->isDead();
}

bool Gun::Fire(Vec3 direction) {
    SettleReload();
    Vec3 unit = direction.Normalized();
    // A direction without length is refused here, before a round is spent.
    if (!CanFire() || unit.SquaredLength() == 0) return false;

    Shot shot;
    shot.origin = muzzlePosition();
    shot.direction = unit;
    shot.range = range;
    shot.damage = damage;
    shot.shooter = Ref<GameObject>(carrier());
    shot.hit = CastRay(shot.origin, unit);
    // The round and the time are booked before any hook runs, so a rule or listener that asks the
    // gun finds this shot already counted.
    --ammo_;
    lastShotAt_ = world().time();

    KitRules& rules = world().State<KitRules>();
    rules.beforeShot(*this, shot);
    if (shot.hit) rules.onRayHit(*this, shot);
    LaunchProjectile(shot);
    Flash();
    // Read only after LaunchProjectile, because a projectileTaken rule may have cleared it and
    // left the hit to the bullet.
    if (shot.deliverHit) DeliverHit(shot);
    lastShot_ = shot;
    onShot.Invoke();
    if (ammo_ <= 0) Reload();
    return true;
}

void Gun::LaunchProjectile(Shot& shot) {
    if (projectile.IsNone()) return;
    const GameObject* original = projectile.Resolve(world());
    if (!original) {
        world().log().Error("Gun on '{}': no projectile template '{}'", gameObject().Path(),
                            projectile.name());
        return;
    }
    Projectile* bullet = world().State<ProjectilePool>().Take(world(), *original, shot);
    if (!bullet) return;
    // Only a change from true to false made by projectileTaken hands the hit to the bullet. If a
    // beforeShot rule had already cleared the flag, that rule has taken on the delivery, and a
    // bullet carrying the hit as well would deal the damage twice.
    const bool deliverNow = shot.deliverHit;
    world().State<KitRules>().projectileTaken(*this, shot, *bullet);
    if (deliverNow && !shot.deliverHit) bullet->Carry(*this, shot);
}

void Gun::Flash() {
    if (ShootFX.IsNone()) return;
    const GameObject* original = ShootFX.Resolve(world());
    if (!original) {
        // Once: a gun fires many times a second, and every shot would say the same.
        if (!flashProblemLogged_) {
            flashProblemLogged_ = true;
            world().log().Error("Gun on '{}': no template '{}' for the muzzle flash; it fires without one",
                                gameObject().Path(), ShootFX.name());
        }
        return;
    }
    GameObject& copy = world().Instantiate(*original, muzzlePosition(), transform().rotation());
    world().Destroy(copy, kFlashLife);
}

bool Gun::FireAt(Vec3 point) { return Fire(point - muzzlePosition()); }

bool Gun::FireAt(GameObject& target) {
    // Searches upwards, so a target that is a child of a character still leads to that character's
    // aim point.
    const CharacterMotor* motor = target.GetComponentInParent<CharacterMotor>();
    return FireAt(motor ? motor->aimPoint() : target.transform().position());
}

// Also called by a projectile on arrival, so the collider is looked up again here; a miss, a
// collider that no longer resolves or one without a CharacterHealth above it ends quietly.
void Gun::DeliverHit(const Shot& shot) {
    const Collider* collider = shot.hit ? shot.hit->collider.Get() : nullptr;
    if (!collider) return;
    CharacterHealth* health = collider->gameObject().GetComponentInParent<CharacterHealth>();
    if (!health) return;
    HitInfo hit;
    hit.damage = shot.damage;
    hit.point = shot.hit->point;
    hit.normal = shot.hit->normal;
    hit.attacker = shot.shooter;
    hit.target = Ref<GameObject>(health->gameObject());
    health->Damage(hit);
}

std::optional<RaycastHit> Gun::CastRay(Vec3 origin, Vec3 direction) const {
    const Transform& own = carrier().transform();
    RaycastHit hit;
    // The filter drops colliders under the carrier; without it, a ray that starts inside or behind
    // the shooter's body could stop at the shooter.
    if (!world().physics().Raycast(Ray{origin, direction}, hit, range, false,
                                   [&own](const Collider& c) { return !c.transform().IsChildOf(own); })) {
        return std::nullopt;
    }
    return hit;
}

Vec3 Gun::muzzlePosition() const { return transform().TransformPoint(muzzleOffset); }

bool Gun::isPlayerGun() const { return PlayerInput::IsPlayer(carrier()); }

GameObject& Gun::carrier() const {
    const CharacterMotor* motor = gameObject().GetComponentInParent<CharacterMotor>();
    return motor ? motor->gameObject() : gameObject();
}

}  // namespace overmatch
