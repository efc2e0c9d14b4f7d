#pragma once
// Unit quaternion for rotations. Euler angles are in degrees, applied Z, then X, then Y
// (roll, pitch, yaw), the convention of a Y-up, Z-forward world.

#include "platform/engine/math/Vec3.h"

#include <cmath>

namespace overmatch {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        float half = degrees * 0.5f * kDegToRad;
        float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }

    static Quat Euler(float pitchX, float yawY, float rollZ) {
        return AngleAxis(yawY, Vec3::Up()) * AngleAxis(pitchX, Vec3::Right()) *
               AngleAxis(rollZ, Vec3::Forward());
    }
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Rotation that turns +Z towards `forward`, keeping `up` as close to +Y as it can.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The turn from `from` to `to` by the fraction t of the shorter way; t is held in [0, 1],
    // so a fraction past the end lands on `to` rather than turning beyond it.
    static Quat Slerp(Quat from, Quat to, float t);

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }

    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quat&) const = default;

    // Euler angles in degrees (0..360), the inverse of Euler() for unit quaternions.
    Vec3 EulerAngles() const;

    static constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    static constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
};

}  // namespace overmatch
