#pragma once
// One point where two colliders touch, as seen from the collider receiving the event.

#include "platform/engine/math/Vec3.h"

namespace overmatch {

struct ContactPoint {
    Vec3 point;
    // Unit length, pointing from the other collider towards the receiving one: the way the
    // receiver would be pushed out.
    Vec3 normal;
    // Distance between the surfaces along the normal; negative while they overlap.
    float separation = 0;
};

}  // namespace overmatch
