/*
 * Copies whether AISight has a target into the motor's cover and crouch flags.
 */
#include "platform/kit/AICover.h"

#include "platform/engine/core/GameObject.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterMotor.h"

namespace overmatch {

void AICover::Update() {
    CharacterMotor* motor = GetComponent<CharacterMotor>();
    if (!motor) return;
    const AISight* sight = GetComponent<AISight>();
    bool threatened = sight && sight->target();
    // Written on every update, so a value set elsewhere lasts only until the next one.
    motor->isInCover = threatened;
    motor->isCrouching = threatened;
}

// Update no longer runs once disabled, so the flags are cleared here.
void AICover::OnDisable() {
    if (CharacterMotor* motor = GetComponent<CharacterMotor>()) {
        motor->isInCover = false;
        motor->isCrouching = false;
    }
}

}  // namespace overmatch
