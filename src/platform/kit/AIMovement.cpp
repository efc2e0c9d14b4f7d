/*
 * Advances the current order by one fixed step at a time.
 */
#include "platform/kit/AIMovement.h"

#include "platform/engine/core/World.h"
#include "platform/kit/CharacterMotor.h"

namespace overmatch {

void AIMovement::FixedUpdate() {
    CharacterMotor* motor = GetComponent<CharacterMotor>();
    if (!destination_ || !motor) return;
    // A true result ends the order; otherwise it stays for the next step.
    if (motor->MoveTowards(*destination_, World::kFixedStep, face_)) destination_.reset();
}

}  // namespace overmatch
