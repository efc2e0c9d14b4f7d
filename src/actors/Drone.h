#pragma once
// A launcher that fires a physics projectile straight ahead when the space key goes down: the
// copy starts at the spawn point and flies along the drone's forward direction.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class Drone : public Component {
public:
    static constexpr std::string_view kKindName = "Drone";

    float bulletSpeed = 10;  // metres per second
    Ref<GameObject> projectileSpawn;
    TemplateRef bullet;  // a template with a Rigidbody

    void Update() override;
    void Fire();

    static void Reflect(Reflector<Drone>& r) {
        r.Field("bulletSpeed", &Drone::bulletSpeed)
            .Field("projectileSpawn", &Drone::projectileSpawn)
            .Field("bullet", &Drone::bullet)
            .Handler("Fire", &Drone::Fire);
    }
};

}  // namespace overmatch
