#pragma once
// What a collision hook learns about the contact that began: the other collider and its
// object, how fast they met, and where they touch. A value: safe to keep after the hook.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/ContactPoint.h"
#include "platform/engine/reflection/Ref.h"

#include <vector>

namespace overmatch {

class Collider;
class GameObject;

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    // The other side's velocity minus the receiver's, at the start of the step: the speed of
    // the impact as the receiver feels it.
    Vec3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace overmatch
