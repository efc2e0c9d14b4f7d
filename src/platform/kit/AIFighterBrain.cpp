#include "platform/kit/AIFighterBrain.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

namespace overmatch {

Vec3 AIFighterBrain::ShotAim(World& world, Vec3 aim, Vec3 muzzle, float accuracy, float missOffset) {
    Random& random = world.random();
    float draw = random.Value();
    if (accuracy >= 1 || draw < accuracy) return aim;
    // Beside the target, across the line of fire, to one side or the other.
    Vec3 across = (aim - muzzle).Cross(Vec3::Up()).Normalized();
    if (across.SquaredLength() == 0) across = Vec3::Right();
    return aim + across * (random.Value() < 0.5f ? -missOffset : missOffset);
}

void AIFighterBrain::Update() {
    const AISight* sight = GetComponent<AISight>();
    CharacterMotor* target = sight ? sight->target() : nullptr;
    Gun* gun = gameObject().GetComponentInChildren<Gun>();
    if (skirmish) {
        if (CharacterMotor* motor = GetComponent<CharacterMotor>()) Skirmish(*motor, target, gun);
        return;
    }
    if (!target || !gun || !gun->CanFire()) return;
    gun->FireAt(ShotAim(world(), target->aimPoint(), gun->muzzlePosition(), accuracy, missOffset));
}

void AIFighterBrain::Skirmish(CharacterMotor& motor, CharacterMotor* target, Gun* gun) {
    const AISkirmish::Orders orders = plan_.Think(motor, target, gun, skirmishSettings());
    if (AIMovement* movement = GetComponent<AIMovement>()) {
        if (orders.moveTo) {
            // Only its aim turns it: a body turned beside a wall would sink into it, as
            // turning is not swept.
            movement->SetDestination(*orders.moveTo, false);
        } else {
            movement->Stop();
        }
    }
    if (orders.reload && gun) gun->Reload();
    if (!target || !gun || !gun->CanFire()) return;
    if (const AIAim* aim = GetComponent<AIAim>(); aim && !aim->isOnTarget()) return;
    gun->FireAt(ShotAim(world(), target->aimPoint(), gun->muzzlePosition(), accuracy, missOffset));
}

void AIFighterBrain::OnDisable() {
    // A halted fighter stands where it is and holds no cover.
    if (!skirmish) return;
    if (const CharacterMotor* motor = GetComponent<CharacterMotor>()) plan_.Forget(*motor);
    if (AIMovement* movement = GetComponent<AIMovement>()) movement->Stop();
}

}  // namespace overmatch
