#pragma once
// Base of the colliders: a solid or a trigger volume on an object, in the physics world
// while it is enabled and its object active. Solid colliders block bodies and rays and
// raise collision hooks; triggers only raise trigger hooks (and are hit by rays on request).

#include "platform/engine/core/Component.h"
#include "platform/engine/core/TransformObserver.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/Aabb.h"
#include "platform/engine/physics/ColliderShape.h"

#include <cstdint>

namespace overmatch {

class PhysicsBody;

class Collider : public Component {
public:
    // The shape's fields (`center` and each kind's size) are read when the collider joins the
    // physics world and when its object moves: set them before the first physics query after
    // it joins, or while it is out of the physics world.
    bool isTrigger = false;
    Vec3 center;  // offset from the object's origin, in its local space

    Collider() : cache_(*this) {}

    // The solid where the object stands now, computed afresh.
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

    // Physics' copy of the world shape, brought up to date before a query or a step reads it
    // after the object has moved.
    struct ShapeCache final : TransformObserver {
        explicit ShapeCache(Collider& c) : owner(c) {}
        void OnTransformChanged() override;

        Collider& owner;
        ColliderShape shape;
        Aabb bounds;
        std::int32_t leaf = -1;  // in the broadphase tree; -1 while out of it
        bool stale = false;      // waiting in physics' list to be recomputed
        bool unbounded = false;  // bounds not finite: outside the tree, tested by every query
    };

    std::int32_t physicsIndex_ = -1;
    ShapeCache cache_;
};

}  // namespace overmatch
