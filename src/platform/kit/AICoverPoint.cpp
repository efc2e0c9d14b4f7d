/*
 * Tracks one holder per point; a hold that has lapsed is ignored by IsFreeFor rather than erased.
 */
#include "platform/kit/AICoverPoint.h"

#include "platform/engine/core/GameObject.h"
#include "platform/kit/CharacterMotor.h"

namespace overmatch {

Vec3 AICoverPoint::position() const { return transform().position(); }

bool AICoverPoint::IsFreeFor(const GameObject& fighter) const {
    const GameObject* holder = holder_.Get();
    if (!holder || holder == &fighter || !holder->activeInHierarchy()) return true;
    const CharacterMotor* motor = holder->GetComponent<CharacterMotor>();
    return motor && motor->isDead();
}

// Replaces any holder unasked, so check IsFreeFor first.
void AICoverPoint::Claim(GameObject& fighter) { holder_ = Ref<GameObject>(&fighter); }

// A former holder's late release leaves the new holder's claim alone.
void AICoverPoint::Release(const GameObject& fighter) {
    if (holder_.Get() == &fighter) holder_.Reset();
}

}  // namespace overmatch
