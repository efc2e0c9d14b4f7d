#pragma once
// The heads-up health bar: after each frame its fill image shows its target character's
// health as a share of the maximum.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"

#include <string_view>

namespace overmatch {

class HealthBar : public Component {
public:
    static constexpr std::string_view kKindName = "HealthBar";

    Ref<GameObject> target;
    Ref<Image> fill;  // empty: the Image on this object

    void LateUpdate() override;

    static void Reflect(Reflector<HealthBar>& r) {
        r.Field("target", &HealthBar::target).Field("fill", &HealthBar::fill);
    }
};

}  // namespace overmatch
