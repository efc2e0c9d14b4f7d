#pragma once
// Which axes of a Rigidbody physics leaves alone: a frozen position axis keeps its value
// under gravity, velocity and MovePosition; a frozen rotation axis never spins.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Reflector.h"

namespace overmatch {

struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // 1 on free axes, 0 on frozen ones, to scale movements by.
    Vec3 PositionMask() const { return Mask(freezePositionX, freezePositionY, freezePositionZ); }
    Vec3 RotationMask() const { return Mask(freezeRotationX, freezeRotationY, freezeRotationZ); }

    static void Reflect(Reflector<RigidbodyConstraints>& r) {
        r.Field("freezePositionX", &RigidbodyConstraints::freezePositionX)
            .Field("freezePositionY", &RigidbodyConstraints::freezePositionY)
            .Field("freezePositionZ", &RigidbodyConstraints::freezePositionZ)
            .Field("freezeRotationX", &RigidbodyConstraints::freezeRotationX)
            .Field("freezeRotationY", &RigidbodyConstraints::freezeRotationY)
            .Field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
    }

private:
    static Vec3 Mask(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }
};

}  // namespace overmatch
