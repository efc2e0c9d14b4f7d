#include "platform/engine/physics/PhysicsBody.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Physics.h"

namespace overmatch {

void PhysicsBody::OnEnable() { world().physics().Register(*this); }

void PhysicsBody::OnDisable() { world().physics().Unregister(*this); }

bool PhysicsBody::MoveBy(Vec3 delta) {
    if (!isActiveAndEnabled()) {
        // Not simulated: nothing of it is in the physics world to stop it.
        transform().Translate(delta);
        return true;
    }
    return !world().physics().Sweep(*this, delta).blocked;
}

Vec3 PhysicsBody::MoveAndSlide(Vec3 velocity, float dt, Vec3 keep) {
    Vec3 delta = (velocity * dt).Scaled(keep);
    // A second pass lets a body that landed keep moving along the ground in the same step.
    for (int pass = 0; pass < 2 && delta.SquaredLength() > 0; ++pass) {
        Physics::SweepResult r = world().physics().Sweep(*this, delta);
        if (!r.blocked) break;
        float into = velocity.Dot(r.normal);
        if (into < 0) velocity = (velocity - r.normal * into).Scaled(keep);
        Vec3 rest = delta * (1 - r.fraction);
        delta = (rest - r.normal * rest.Dot(r.normal)).Scaled(keep);
    }
    return velocity;
}

}  // namespace overmatch
