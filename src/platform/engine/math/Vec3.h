/*
 * Gives the engine's geometry its arithmetic as small functions that return new values. The
 * compound operators and the lengths are built on the basic ones, so a change to addition or Dot
 * reaches them too. The named directions fix the axes: right is +x, up is +y and forward is +z.
 */
#pragma once
// Three-component vector in metres (positions, directions, velocities). A plain value type.

#include <cmath>

namespace overmatch {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of the floats, with no tolerance: two results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec3&) const = default;
    // x, y or z by number (0, 1, 2), for code that works along each axis in turn.
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // With these axes Up().Cross(Forward()) is Right(); swapping the operands flips the sign.
    constexpr Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(Dot(*this)); }
    constexpr float SquaredLength() const { return Dot(*this); }
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing, so the result has length one or zero and callers may need to handle both.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-12f ? *this / l : Zero();
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped: 0 gives a, 0.5 the midpoint, and 2 a point as far beyond b as b is from a.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace overmatch
