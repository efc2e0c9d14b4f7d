#pragma once
// A half-line in world space: where a ray cast starts and which way it goes.

#include "platform/engine/math/Vec3.h"

namespace overmatch {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();  // unit length when made by the engine

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace overmatch
