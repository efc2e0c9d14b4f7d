#pragma once
// Base of the bodies physics moves each step (Rigidbody, Rigidbody2D). A body carries the
// colliders on its object and on children without a body of their own; moving it sweeps
// them and stops at the first solid collider in the way.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"

#include <cstdint>

namespace overmatch {

class Physics;

class PhysicsBody : public Component {
public:
    // World-space linear velocity in metres per second.
    virtual Vec3 worldVelocity() const = 0;

    // Joining and leaving the physics world; not for subclasses to replace.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // One fixed step of `dt` seconds: gravity, velocity, sweeps.
    virtual void Integrate(float dt) = 0;

    // Moves the body by `delta` (world space) until a solid collider is in the way.
    // True when it got all the way.
    bool MoveBy(Vec3 delta);
    // Moves by velocity × dt; on contact the velocity loses its part into the surface and
    // what is left of the move slides along it. `keep` is 1 on free axes, 0 on frozen ones.
    // Returns the velocity after the contacts.
    Vec3 MoveAndSlide(Vec3 velocity, float dt, Vec3 keep);

private:
    friend class Physics;
    std::int32_t physicsIndex_ = -1;
    Vec3 stepVelocity_;  // at the start of the current step, for collision reports
};

}  // namespace overmatch
