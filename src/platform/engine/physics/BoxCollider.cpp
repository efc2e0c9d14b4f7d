/*
 * Builds the world-space oriented box of a box collider from its fields and its object's
 * transform.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/core/GameObject.h"

#include <cmath>

namespace overmatch {

ColliderShape BoxCollider::WorldShape() const {
    // Negative sizes count by magnitude: size -2 at scale 3 gives a half extent of 3.
    Vec3 half = Vec3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)).Scaled(LossyScale()) * 0.5f;
    return ColliderShape::Box(transform().TransformPoint(center), transform().rotation(), half);
}

}  // namespace overmatch
