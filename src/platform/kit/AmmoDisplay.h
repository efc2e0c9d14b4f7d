#pragma once
// The heads-up ammunition count: after each frame its text shows the rounds left in the clip
// of its character's gun and the clip's size ("24/30"), or nothing without a gun.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/CharacterMotor.h"

#include <string_view>

namespace overmatch {

class AmmoDisplay : public Component {
public:
    static constexpr std::string_view kKindName = "AmmoDisplay";

    Ref<CharacterMotor> motor;
    Ref<Text> text;  // empty: the Text on this object

    void LateUpdate() override;

    static void Reflect(Reflector<AmmoDisplay>& r) {
        r.Field("motor", &AmmoDisplay::motor).Field("text", &AmmoDisplay::text);
    }
};

}  // namespace overmatch
