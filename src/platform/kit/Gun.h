#pragma once
// A gun: each shot casts a ray from the muzzle and damages the character whose collider
// (on the character or one of its children) the ray meets first. Shots are at least
// `fireInterval` seconds of game time apart; a clip holds `clipSize` rounds and reloads by
// itself once empty. The game's shot hooks (KitRules) run for every shot.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/events/Event.h"
#include "platform/kit/Shot.h"

#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

struct WeaponDescription;

class Gun : public Component {
public:
    static constexpr std::string_view kKindName = "Gun";

    std::string weaponName;
    float damage = 10;
    float fireInterval = 0.15f;  // seconds of game time between shots
    int clipSize = 30;
    float reloadTime = 1.5f;  // seconds of game time
    float range = 100;        // metres
    Vec3 muzzleOffset;        // in the gun object's local space
    TemplateRef projectile;   // the bullet shown for each shot, from the pool; none: no bullet
    TemplateRef ShootFX;      // the muzzle flash shown at the muzzle for each shot; none: no flash
    Event<> onShot;

    // Fires along `direction` from the muzzle; false when the gun cannot fire now.
    bool Fire(Vec3 direction);
    bool FireAt(Vec3 point);
    // At a character's aim point, or at the object's position for anything else.
    bool FireAt(GameObject& target);
    // Drawn and ready: enabled, loaded, not reloading, the interval since the last shot over,
    // and its carrier alive.
    bool CanFire() const;

    // Rounds in the clip (a finished reload counts as full).
    int ammo() const;
    bool isReloading() const;
    // Starts filling the clip; it is full `reloadTime` seconds later.
    void Reload();
    // Takes the numbers of a weapon description; the clip is full again.
    void Configure(const WeaponDescription& weapon);

    // Applies a shot's damage to the character its ray met (if it still lives).
    void DeliverHit(const Shot& shot);
    const std::optional<Shot>& lastShot() const { return lastShot_; }

    // What a shot from `origin` along `direction` meets first within range, passing the
    // carrier's own colliders: the solid the gun would hit, or nothing.
    std::optional<RaycastHit> CastRay(Vec3 origin, Vec3 direction) const;
    Vec3 muzzlePosition() const;
    // The character carrying the gun (the nearest object up from it with a CharacterMotor),
    // or the gun's own object.
    GameObject& carrier() const;
    // The carrier is the player's character.
    bool isPlayerGun() const;

    void Awake() override;

    // Seconds of game time a muzzle flash is shown: gone before the quickest gun's next shot.
    static constexpr double kFlashLife = 0.05;

    static void Reflect(Reflector<Gun>& r) {
        r.Field("weaponName", &Gun::weaponName)
            .Field("damage", &Gun::damage)
            .Field("fireInterval", &Gun::fireInterval)
            .Field("clipSize", &Gun::clipSize)
            .Field("reloadTime", &Gun::reloadTime)
            .Field("range", &Gun::range)
            .Field("muzzleOffset", &Gun::muzzleOffset)
            .Field("projectile", &Gun::projectile)
            .Field("ShootFX", &Gun::ShootFX)
            .Field("onShot", &Gun::onShot)
            .Handler("Reload", &Gun::Reload);
    }

private:
    void LaunchProjectile(Shot& shot);
    void Flash();
    bool ReloadDue() const;
    void SettleReload();

    int ammo_ = 0;
    std::optional<double> lastShotAt_;
    std::optional<double> reloadDoneAt_;
    std::optional<Shot> lastShot_;
    bool flashProblemLogged_ = false;
};

}  // namespace overmatch
