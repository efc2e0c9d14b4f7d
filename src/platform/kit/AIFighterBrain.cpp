#include "platform/kit/AIFighterBrain.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

namespace overmatch {

void AIFighterBrain::Update() {
    const AISight* sight = GetComponent<AISight>();
    const CharacterMotor* target = sight ? sight->target() : nullptr;
    Gun* gun = gameObject().GetComponentInChildren<Gun>();
    if (!target || !gun || !gun->CanFire()) return;

    Vec3 aim = target->aimPoint();
    Random& random = world().random();
    float draw = random.Value();
    if (!(accuracy >= 1 || draw < accuracy)) {
        // Beside the target, across the line of fire, to one side or the other.
        Vec3 across = (aim - gun->muzzlePosition()).Cross(Vec3::Up()).Normalized();
        if (across.SquaredLength() == 0) across = Vec3::Right();
        aim += across * (random.Value() < 0.5f ? -missOffset : missOffset);
    }
    gun->FireAt(aim);
}

}  // namespace overmatch
