/*
 * Turns look, stick and fire input into character rotation, motor steps and shots. Look and Move
 * store the pitch and the push; Update reads the pitch when the fire button goes down, and
 * FixedUpdate applies the push each physics step until Move changes it.
 */
#include "platform/kit/PlayerInput.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

#include <algorithm>
#include <cmath>

namespace overmatch {

bool PlayerInput::IsPlayer(const GameObject& object) {
    return object.GetComponentInParent<PlayerInput>() != nullptr;
}

void PlayerInput::SetSensitivity(float s) {
    horizontalTurnSpeed = s;
    verticalTurnSpeed = s * 0.5f;
}

void PlayerInput::Look(float dx, float dy) {
    // Multiplying on the left turns about the world's up axis. At sensitivity 2, a dx of 10 yaws
    // 20 degrees and a dy of 10 pitches 10; the pitch is only stored and does not tilt the
    // character.
    transform().SetRotation(Quat::AngleAxis(dx * horizontalTurnSpeed, Vec3::Up()) * transform().rotation());
    aimPitch_ = std::clamp(aimPitch_ + dy * verticalTurnSpeed, -kMaxPitch, kMaxPitch);
}

void PlayerInput::Move(float right, float forward) {
    // Comparisons with NaN are false, so it would slip past the length check below and reach the
    // motor.
    if (std::isnan(right) || std::isnan(forward)) right = forward = 0;
    Vec3 push{right, 0, forward};
    // A push of (1, 1) shrinks to about (0.71, 0.71), so diagonals are no faster; (0.5, 0) stays a
    // half push.
    if (push.SquaredLength() > 1) push = push.Normalized();
    stick_ = push;
}

void PlayerInput::FixedUpdate() {
    if (stick_.SquaredLength() == 0) return;
    CharacterMotor* motor = GetComponent<CharacterMotor>();
    if (!motor) return;
    const Vec3 forward = transform().forward();
    const Vec3 flatForward = Vec3{forward.x, 0, forward.z}.Normalized();
    const Vec3 right = Vec3::Up().Cross(flatForward);
    const Vec3 way = right * stick_.x + flatForward * stick_.z;
    // A point well ahead, walked towards for the part of the step that the push gives: a step's
    // own length may be shorter than the distance at which a walk counts as arrived.
    constexpr float kAhead = 1000;
    const float push = way.Length();
    // A push of 0.5 still aims 1000 m ahead, but the motor gets half a step's time and so covers
    // half the ground.
    motor->MoveTowards(motor->position() + way * (kAhead / push), World::kFixedStep * push, false);
}

bool PlayerInput::ShootAt(GameObject& target) {
    Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) return false;
    // Turns before firing, because FireAt reads the muzzle position at the moment of the shot.
    if (auto* motor = GetComponent<CharacterMotor>()) motor->TurnTowards(target.transform().position());
    return gun->FireAt(target);
}

void PlayerInput::Update() {
    if (!world().input().GetButtonDown(kFireButton)) return;
    Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) return;
    float pitch = aimPitch_ * Quat::kDegToRad;
    // At a pitch of 30 degrees this is about 0.87 forward plus 0.5 up.
    gun->Fire(transform().forward() * std::cos(pitch) + Vec3::Up() * std::sin(pitch));
}

}  // namespace overmatch
