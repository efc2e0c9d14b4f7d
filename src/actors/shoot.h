#pragma once
// A launcher bound to the fire button: when "Fire1" goes down it fires a physics projectile
// from its own position along its forward direction.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class shoot : public Component {
public:
    static constexpr std::string_view kKindName = "shoot";

    float bulletSpeed = 10;  // metres per second
    TemplateRef bullet;      // a template with a Rigidbody

    void Update() override;
    void Fire();

    static void Reflect(Reflector<shoot>& r) {
        r.Field("bulletSpeed", &shoot::bulletSpeed)
            .Field("bullet", &shoot::bullet)
            .Handler("Fire", &shoot::Fire);
    }
};

}  // namespace overmatch
