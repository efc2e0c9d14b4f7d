#pragma once
// A body in three dimensions: falls under gravity, moves by its velocity and spins by its
// angular velocity each physics step, stopping at solid colliders. A kinematic body is moved
// only by code (MovePosition, its transform).

#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/RigidbodyConstraints.h"

#include <string_view>

namespace overmatch {

class Rigidbody : public PhysicsBody {
public:
    static constexpr std::string_view kKindName = "Rigidbody";

    Vec3 velocity;         // metres per second, world space
    Vec3 angularVelocity;  // degrees per second about the world axes
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints;

    Vec3 worldVelocity() const override { return velocity; }

    // Moves at once towards `target`, stopping short of the first solid collider in the way
    // (frozen axes keep their value). True when the body reached the target.
    bool MovePosition(Vec3 target);

    static void Reflect(Reflector<Rigidbody>& r) {
        r.Field("velocity", &Rigidbody::velocity)
            .Field("angularVelocity", &Rigidbody::angularVelocity)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints);
    }

protected:
    void Integrate(float dt) override;
};

}  // namespace overmatch
