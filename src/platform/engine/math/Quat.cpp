/*
 * Builds, blends and takes apart rotations. LookRotation makes three axes and converts them to a
 * quaternion, Slerp blends two quaternions along the shorter arc, and EulerAngles gives degrees
 * that Euler() can turn back into the same rotation.
 */
#include "platform/engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace overmatch {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SquaredLength() < 1e-12f) return Identity();
    Vec3 r = up.Cross(f);
    // Forward lies along `up`, which leaves the sideways axis open; +X is taken.
    if (r.SquaredLength() < 1e-12f) r = Vec3::Right();
    r = r.Normalized();
    Vec3 u = f.Cross(r);
    // Columns r, u, f of the rotation matrix to a quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by four times a component that is not small. With the default `up`,
    // facing +X gives trace 1 and s = 2.83, hence (0, 0.707, 0, 0.707); facing -Z gives trace -1
    // and s = 4 in the third branch, hence (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Quat Quat::Slerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (cosine < 0) {
        // q and -q are the same rotation; flipping one takes the shorter way.
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    float a = 1.0f - t;
    float b = t;
    // Nearly the same rotation: the straight blend is as good and divides by nothing small.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        a = std::sin((1.0f - t) * angle) / sine;
        b = std::sin(t * angle) / sine;
    }
    Quat q{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return length > 0 ? Quat{q.x / length, q.y / length, q.z / length, q.w / length} : to;
}

Vec3 Quat::EulerAngles() const {
    // Rounding can push the value just past 1, where asin gives NaN.
    float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Turns -90 into 270. As asin stays within 90 degrees of zero, Euler(120, 0, 0) comes back as
    // (60, 180, 180), the same rotation.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

}  // namespace overmatch
