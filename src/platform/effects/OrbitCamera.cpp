/*
 * Keeps the camera on a sphere around its target, described by yaw_, pitch_ and distance_.
 * SetTarget derives these from where the camera stands, Drag changes the two angles, and Place
 * turns them back into a position and rotation. LateUpdate places again, so the camera follows a
 * target that moves.
 */
#include "platform/effects/OrbitCamera.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace overmatch {

void OrbitCamera::SetTarget(GameObject* value) {
    target_ = value;
    if (!value) return;
    const Vec3 offset = transform().position() - value->transform().position();
    distance_ = offset.Length();
    if (distance_ > 0) {
        // The angles that put the camera where it stands, so the first drag starts from here.
        yaw_ = std::atan2(-offset.x, -offset.z) * Quat::kRadToDeg;
        // Rounding can push the ratio just past 1, where asin would give NaN.
        pitch_ = std::asin(std::clamp(offset.y / distance_, -1.0f, 1.0f)) * Quat::kRadToDeg;
    }
    Place();
}

void OrbitCamera::Drag(Vec2 delta) {
    yaw_ += delta.x * xSpeed;
    // Ordering the limits keeps std::clamp valid even if they are authored the wrong way round.
    // With ySpeed 60, an upward drag of 0.5 takes the tilt from 20 to -10 degrees.
    pitch_ =
        std::clamp(pitch_ - delta.y * ySpeed, std::min(yMinLimit, yMaxLimit), std::max(yMinLimit, yMaxLimit));
    Place();
}

void OrbitCamera::LateUpdate() { Place(); }

void OrbitCamera::Place() {
    GameObject* t = target_.Get();
    if (!t) return;
    const Quat rotation = Quat::Euler(pitch_, yaw_, 0);
    const Vec3 centre = t->transform().position();
    transform().SetPosition(centre - (rotation * Vec3::Forward()) * distance_);
    transform().SetRotation(rotation);
}

}  // namespace overmatch
