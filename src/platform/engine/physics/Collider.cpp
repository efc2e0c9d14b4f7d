/*
 * Ties a collider to the physics world: enabling and disabling register and unregister it, and a
 * transform change only marks its cached shape as stale.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsBody.h"

#include <cmath>

namespace overmatch {

// A disabled or inactive body is passed over and the search goes on upwards, so a parent's body
// can take its place.
PhysicsBody* Collider::attachedBody() const {
    const ComponentKind& bodyKind = KindOf<PhysicsBody>();
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && c->kind().IsA(bodyKind, *c))
                return static_cast<PhysicsBody*>(c.get());
        }
    }
    return nullptr;
}

void Collider::OnEnable() { world().physics().Register(*this); }

void Collider::ShapeCache::OnTransformChanged() { owner.world().physics().MarkStale(owner); }

void Collider::OnDisable() { world().physics().Unregister(*this); }

// Multiplies local scales up to the root without regard to rotations between them. Signs are
// dropped so that mirrored objects keep positive extents: -2 under a parent of 3 gives 6.
Vec3 Collider::LossyScale() const {
    Vec3 s = Vec3::One();
    for (const Transform* t = &transform(); t; t = t->parent()) s = s.Scaled(t->localScale());
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace overmatch
