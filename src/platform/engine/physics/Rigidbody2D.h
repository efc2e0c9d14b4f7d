#pragma once
// A flat body moving in the world's x/y plane (2D projectiles): its velocity and gravity act
// along x and y only, and its colliders meet every other collider of the world.

#include "platform/engine/math/Vec2.h"
#include "platform/engine/physics/PhysicsBody.h"

#include <string_view>

namespace overmatch {

class Rigidbody2D : public PhysicsBody {
public:
    static constexpr std::string_view kKindName = "Rigidbody2D";

    Vec2 velocity;           // metres per second
    float gravityScale = 1;  // times the world's gravity; 0 flies straight

    Vec3 worldVelocity() const override { return {velocity.x, velocity.y, 0}; }

    // Moves at once towards `target` in the plane, stopping short of the first solid
    // collider in the way. True when the body reached the target.
    bool MovePosition(Vec2 target);

    static void Reflect(Reflector<Rigidbody2D>& r) {
        r.Field("velocity", &Rigidbody2D::velocity).Field("gravityScale", &Rigidbody2D::gravityScale);
    }

protected:
    void Integrate(float dt) override;
};

}  // namespace overmatch
