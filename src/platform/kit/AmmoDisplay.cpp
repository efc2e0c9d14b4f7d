#include "platform/kit/AmmoDisplay.h"

#include "platform/engine/widgets/Text.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

#include <fmt/format.h>

namespace overmatch {

void AmmoDisplay::LateUpdate() {
    Text* label = text ? text.Get() : GetComponent<Text>();
    if (!label) return;
    const CharacterMotor* character = motor.Get();
    const Gun* gun = character ? character->gun() : nullptr;
    label->text = gun ? fmt::format("{}/{}", gun->ammo(), gun->clipSize) : std::string();
}

}  // namespace overmatch
