/*
 * Flies a bullet along its shot until it has covered `distance`, then delivers any hit it carries.
 * Prepare sets it up for a shot, Carry may then give it the hit, and Update moves it until Arrive.
 * On arrival it is deactivated at once, or with `shouldDes` set it stays for `kHoldSeconds` first.
 */
#include "platform/kit/Projectile.h"

#include "platform/engine/core/World.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitRules.h"

#include <algorithm>

namespace overmatch {

// Clears all that an earlier flight left behind. It has to run before Carry, as it drops the gun
// and the carried hit.
void Projectile::Prepare(const Shot& shot) {
    shouldDes = false;
    stopTravel = false;
    calculateDistance = false;
    targetTrans = nullptr;
    enough = false;
    travelled = 0;
    distance = shot.hit ? shot.hit->distance : shot.range;
    gun_ = nullptr;
    carried_.reset();
    if (GameObject* camera = followCamera.Get()) camera->SetActive(false);
    transform().SetPosition(shot.origin);
    transform().SetRotation(Quat::LookRotation(shot.direction));
}

void Projectile::Carry(Gun& gun, const Shot& shot) {
    gun_ = gun;
    carried_ = shot;
}

void Projectile::CalculateDistance(GameObject& target) {
    calculateDistance = true;
    targetTrans = target;
}

void Projectile::HideBullet() { gameObject().SetActive(false); }

void Projectile::Update() {
    if (enough) return;
    if (!stopTravel) {
        // The last step is cut to what remains: with 1.5 m to go and a full step of 2 m, the
        // bullet moves 1.5 m and does not pass the hit point.
        const float step = std::min(speed * world().deltaTime(), std::max(0.0f, distance - travelled));
        transform().Translate(transform().forward() * step);
        travelled += step;
    }
    if (calculateDistance) {
        const GameObject* target = targetTrans.Get();
        if (target && (target->transform().position() - transform().position()).Length() <= kNearTarget) {
            // Cleared so that the camera is cued once per request.
            calculateDistance = false;
            if (Animator* animator = cameraAnimator.Get()) {
                animator->SetTrigger(std::string(kNearTrigger));
            } else {
                world().log().Warning("Projectile '{}' has no camera animator to cue", gameObject().Path());
            }
        }
    }
    if (travelled >= distance) Arrive();
}

void Projectile::Arrive() {
    if (carried_) {
        // If the gun no longer resolves, the carried hit is dropped.
        if (Gun* gun = gun_.Get()) gun->DeliverHit(*carried_);
        carried_.reset();
    }
    if (!shouldDes) {
        gameObject().SetActive(false);
        return;
    }
    stopTravel = true;
    world().State<KitRules>().projectileHeld(*this);
    Invoke(&Projectile::HideBullet, kHoldSeconds);
    // Stops Update from arriving again, so projectileHeld runs once while the bullet waits to be
    // hidden.
    enough = true;
}

}  // namespace overmatch
