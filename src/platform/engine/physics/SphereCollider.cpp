/*
 * Builds the world-space sphere from the collider's center and radius and its object's transform.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace overmatch {

ColliderShape SphereCollider::WorldShape() const {
    Vec3 s = LossyScale();
    // A negative radius counts as positive: -0.5 under scales 1, 2, 3 becomes 1.5.
    return ColliderShape::Sphere(transform().TransformPoint(center),
                                 std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace overmatch
