#pragma once
// One hit handed to a character's health: how much it takes, where it landed, who dealt it.
// A value; safe to keep after the hit.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

namespace overmatch {

enum class HitType { Pistol, Rifle, Shotgun, Explosion, Melee };

struct HitInfo {
    float damage = 0;
    Vec3 point;
    Vec3 normal;
    Ref<GameObject> attacker;
    Ref<GameObject> target;
    HitType type = HitType::Pistol;
    float reactionDelay = 0;  // seconds before the character shows its reaction
};

}  // namespace overmatch
