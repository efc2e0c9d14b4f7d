#pragma once
// The bullet a gun shows for a shot: taken from the ProjectilePool at the muzzle, it flies
// along the shot at `speed` until it has covered the shot's distance, then goes back to the
// pool. The hit is the gun's at once, unless a rule held it back for the projectile to carry
// (a bullet followed by a camera hits when it arrives).
//
// A projectile that should stay at its target (`shouldDes`, the last-bullet view) stops there
// instead, tells the rules (KitRules::projectileHeld) and leaves 0.7 s later. Each use starts
// with these additions cleared and its follow camera off, whatever the last use left.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/Shot.h"

#include <optional>
#include <string_view>

namespace overmatch {

class Gun;

class Projectile : public Component {
public:
    static constexpr std::string_view kKindName = "Projectile";
    static constexpr float kNearTarget = 2.0f;   // metres: the camera's "InAction" cue
    static constexpr double kHoldSeconds = 0.7;  // at the target before it leaves
    static constexpr std::string_view kNearTrigger = "InAction";

    float speed = 120;             // metres per second of game time
    Ref<GameObject> followCamera;  // the camera that may follow this bullet; off at each use
    Ref<Animator> cameraAnimator;  // cued when the bullet nears `targetTrans`

    // Live state of one flight.
    bool shouldDes = false;
    bool stopTravel = false;
    bool calculateDistance = false;
    Ref<GameObject> targetTrans;
    bool enough = false;
    float travelled = 0;
    float distance = 0;  // of this shot: to what its ray met, else the gun's range

    // The pool's start of a use: the additions cleared, the camera off, placed on the shot.
    void Prepare(const Shot& shot);
    // The gun held the shot's hit back: the projectile delivers it on arrival.
    void Carry(Gun& gun, const Shot& shot);

    // A hit held back for this flight is still on its way.
    bool carriesHit() const { return carried_.has_value(); }

    void ShouldDestroy(bool value) { shouldDes = value; }
    void CalculateDistance(GameObject& target);
    void HideBullet();

    void Update() override;

    static void Reflect(Reflector<Projectile>& r) {
        r.Field("speed", &Projectile::speed)
            .Field("followCamera", &Projectile::followCamera)
            .Field("cameraAnimator", &Projectile::cameraAnimator)
            .Live("shouldDes", &Projectile::shouldDes)
            .Live("stopTravel", &Projectile::stopTravel)
            .Live("calculateDistance", &Projectile::calculateDistance)
            .Live("targetTrans", &Projectile::targetTrans)
            .Live("enough", &Projectile::enough)
            .Live("travelled", &Projectile::travelled)
            .Handler("HideBullet", &Projectile::HideBullet);
    }

private:
    void Arrive();

    Ref<Gun> gun_;
    std::optional<Shot> carried_;
};

}  // namespace overmatch
