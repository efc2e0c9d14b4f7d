#include "platform/kit/AmmoDisplay.h"

#include "platform/engine/widgets/Text.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace overmatch {

void AmmoDisplay::LateUpdate() {
    Text* label = text ? text.Get() : GetComponent<Text>();
    if (!label) return;
    const CharacterMotor* character = motor.Get();
    const Gun* gun = character ? character->gun() : nullptr;
    if (!gun) {
        label->text.clear();
        return;
    }
    // Formatted on the stack and copied only when it differs: the count changes a few times a
    // second at most, and the label is refreshed every frame.
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{}/{}", gun->ammo(), gun->clipSize);
    const std::string_view shown(buffer, std::min(written.size, sizeof buffer));
    if (label->text != shown) label->text.assign(shown);
}

}  // namespace overmatch
