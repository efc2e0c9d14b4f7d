#pragma once
// Base of the colliders: a solid or a trigger volume on an object, in the physics world
// while it is enabled and its object active. Solid colliders block bodies and rays and
// raise collision hooks; triggers only raise trigger hooks (and are hit by rays on request).

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/ColliderShape.h"

#include <cstdint>

namespace overmatch {

class PhysicsBody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // offset from the object's origin, in its local space

    // The solid where the object stands now.
    virtual ColliderShape WorldShape() const = 0;
    // The enabled body that moves this collider: on its object or the nearest parent with one.
    PhysicsBody* attachedBody() const;

    // Joining and leaving the physics world; not for subclasses to replace.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The object's scale along its own axes, parents included.
    Vec3 LossyScale() const;

private:
    friend class Physics;
    std::int32_t physicsIndex_ = -1;
};

}  // namespace overmatch
