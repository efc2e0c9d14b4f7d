/*
 * Steps a character towards points and turns it about the vertical, through its Rigidbody when it
 * has one. Health and gun are looked up at each call, not cached, so components added or removed
 * later are respected.
 */
#include "platform/kit/CharacterMotor.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace overmatch {
namespace {

// Shared by every world (and thread), so it only ever orders, never counts a world's motors.
std::atomic<std::uint64_t> enablings{0};

}  // namespace

// Enabling a motor again gives it a new, higher number, which puts it behind those already
// enabled.
void CharacterMotor::OnEnable() { enableOrder_ = ++enablings; }

bool CharacterMotor::MoveTowards(Vec3 point, double seconds, bool face) {
    Vec3 here = position();
    Vec3 toPoint = point - here;
    float distance = toPoint.Length();
    if (distance <= kArriveDistance) return true;
    if (!isActiveAndEnabled() || isDead()) return false;

    float step = speed * static_cast<float>(seconds);
    // The last step lands on the point itself, so a fast character can't overshoot and swing back.
    Vec3 next = step >= distance ? point : here + toPoint * (step / distance);
    if (face) TurnTowards(point);
    if (auto* body = GetComponent<Rigidbody>()) {
        body->MovePosition(next);
    } else {
        transform().SetPosition(next);
    }
    // Reads the position back instead of trusting the step, since a body may not have got there.
    return Vec3::Distance(position(), point) <= kArriveDistance;
}

bool CharacterMotor::TurnTowards(Vec3 point, float maxDegrees) {
    Vec3 flat = point - position();
    flat.y = 0;
    if (flat.SquaredLength() < 1e-8f) return true;

    Vec3 now = forward();
    float current = std::atan2(now.x, now.z);
    float wanted = std::atan2(flat.x, flat.z);
    // Takes the short way round: from 170 to -170 degrees the plain difference is -340, which the
    // remainder turns into 20.
    float delta = std::remainder(wanted - current, 2 * 3.14159265358979f) / Quat::kDegToRad;
    float turn = std::clamp(delta, -maxDegrees, maxDegrees);
    if (turn != 0) transform().SetRotation(Quat::AngleAxis(turn, Vec3::Up()) * transform().rotation());
    return std::fabs(delta - turn) < 0.5f;
}

Vec3 CharacterMotor::position() const { return transform().position(); }

Vec3 CharacterMotor::forward() const { return transform().forward(); }

Vec3 CharacterMotor::aimPoint() const { return position() + Vec3::Up() * aimHeight; }

CharacterHealth* CharacterMotor::health() const { return GetComponent<CharacterHealth>(); }

bool CharacterMotor::isDead() const {
    const CharacterHealth* h = health();
    return h && h->isDead();
}

Gun* CharacterMotor::gun() const { return gameObject().GetComponentInChildren<Gun>(true); }

}  // namespace overmatch
