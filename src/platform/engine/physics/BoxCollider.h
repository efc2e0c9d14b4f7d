#pragma once
// A box collider, turned with its object's rotation and stretched by its scale.

#include "platform/engine/physics/Collider.h"

#include <string_view>

namespace overmatch {

class BoxCollider : public Collider {
public:
    static constexpr std::string_view kKindName = "BoxCollider";

    Vec3 size = Vec3::One();  // full edge lengths in the object's local space

    ColliderShape WorldShape() const override;

    static void Reflect(Reflector<BoxCollider>& r) {
        r.Field("isTrigger", &Collider::isTrigger)
            .Field("center", &Collider::center)
            .Field("size", &BoxCollider::size);
    }
};

}  // namespace overmatch
