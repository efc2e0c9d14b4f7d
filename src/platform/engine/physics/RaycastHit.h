#pragma once
// Where a ray cast met a collider. A value: safe to keep after the cast.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

namespace overmatch {

class Collider;
class GameObject;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Vec3 point;
    Vec3 normal;  // the surface's outward normal at the point
    float distance = 0;
};

}  // namespace overmatch
