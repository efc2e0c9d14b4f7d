/*
 * Moves a flat body through the three-dimensional sweeps of its base, holding z still.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace overmatch {

namespace {
constexpr Vec3 kPlane{1, 1, 0};
}

bool Rigidbody2D::MovePosition(Vec2 target) {
    Vec3 here = transform().position();
    return MoveBy(Vec3(target.x - here.x, target.y - here.y, 0));
}

void Rigidbody2D::Integrate(float dt) {
    velocity.y += Physics::kGravity.y * gravityScale * dt;
    // The mask also keeps a slide along a tilted surface from carrying the body out of the plane.
    Vec3 v = MoveAndSlide(worldVelocity(), dt, kPlane);
    velocity = {v.x, v.y};
}

}  // namespace overmatch
