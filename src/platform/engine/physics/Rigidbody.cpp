#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace overmatch {

bool Rigidbody::MovePosition(Vec3 target) {
    return MoveBy((target - transform().position()).Scaled(constraints.PositionMask()));
}

void Rigidbody::Integrate(float dt) {
    if (isKinematic) return;
    Vec3 keep = constraints.PositionMask();
    if (useGravity) velocity += Physics::kGravity * dt;
    velocity = MoveAndSlide(velocity.Scaled(keep), dt, keep);

    // Rotation is not swept: a body turned into a solid is free to leave it.
    angularVelocity = angularVelocity.Scaled(constraints.RotationMask());
    float degreesPerSecond = angularVelocity.Length();
    if (degreesPerSecond > 0) {
        transform().SetRotation(Quat::AngleAxis(degreesPerSecond * dt, angularVelocity) *
                                transform().rotation());
    }
}

}  // namespace overmatch
