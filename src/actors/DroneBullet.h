#pragma once
// A homing projectile: each physics step it turns towards the object tagged "Player" and flies
// at it at a constant 10 m/s; on touching the player it deals one hit of 1 and is removed. It
// is removed after `maxLifetime` seconds of flight; anything else it touches it flies past.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class DroneBullet : public Component {
public:
    static constexpr std::string_view kKindName = "DroneBullet";
    static constexpr float kSpeed = 10;  // metres per second, whatever the fields say
    static constexpr float kDamage = 1;
    static constexpr float kReactionDelay = 0.5f;

    Ref<GameObject> player;
    Ref<Rigidbody> rigidBody;
    float maxLifetime = 5;  // seconds of flight
    float lifetime = 0;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(Reflector<DroneBullet>& r) {
        r.Field("maxLifetime", &DroneBullet::maxLifetime)
            .Live("player", &DroneBullet::player)
            .Live("lifetime", &DroneBullet::lifetime);
    }

private:
    void Remove();

    bool removed_ = false;
};

}  // namespace overmatch
