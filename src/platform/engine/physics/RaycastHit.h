#pragma once
// Where a ray cast met a collider. A value: safe to keep after the cast.

#include "platform/engine/reflection/Ref.h"
#include "platform/engine/math/Vec3.h"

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
