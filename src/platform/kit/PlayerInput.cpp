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
    transform().SetRotation(Quat::AngleAxis(dx * horizontalTurnSpeed, Vec3::Up()) * transform().rotation());
    aimPitch_ = std::clamp(aimPitch_ + dy * verticalTurnSpeed, -kMaxPitch, kMaxPitch);
}

bool PlayerInput::ShootAt(GameObject& target) {
    Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) return false;
    if (auto* motor = GetComponent<CharacterMotor>()) motor->TurnTowards(target.transform().position());
    return gun->FireAt(target);
}

void PlayerInput::Update() {
    if (!world().input().GetButtonDown(kFireButton)) return;
    Gun* gun = gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) return;
    float pitch = aimPitch_ * Quat::kDegToRad;
    gun->Fire(transform().forward() * std::cos(pitch) + Vec3::Up() * std::sin(pitch));
}

}  // namespace overmatch
