/*
 * Passes the target kept by AISight to the motor's turning and records the outcome for isOnTarget.
 */
#include "platform/kit/AIAim.h"

#include "platform/engine/core/World.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterMotor.h"

namespace overmatch {

void AIAim::Update() {
    const AISight* sight = GetComponent<AISight>();
    CharacterMotor* motor = GetComponent<CharacterMotor>();
    const CharacterMotor* target = sight ? sight->target() : nullptr;
    // At 360 degrees per second, a 0.02 s frame allows 7.2 degrees.
    onTarget_ = target && motor && motor->TurnTowards(target->aimPoint(), turnSpeed * world().deltaTime());
}

}  // namespace overmatch
