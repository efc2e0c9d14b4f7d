#pragma once
// A sphere collider; the object's largest scale axis scales its radius.

#include "platform/engine/physics/Collider.h"

#include <string_view>

namespace overmatch {

class SphereCollider : public Collider {
public:
    static constexpr std::string_view kKindName = "SphereCollider";

    float radius = 0.5f;

    ColliderShape WorldShape() const override;

    static void Reflect(Reflector<SphereCollider>& r) {
        r.Field("isTrigger", &Collider::isTrigger)
            .Field("center", &Collider::center)
            .Field("radius", &SphereCollider::radius);
    }
};

}  // namespace overmatch
