#pragma once
// A spinning wheel: each frame its object turns about its own axes by `rotationVector` ×
// `speed` degrees. The step is per frame, so the spin follows the frame rate. Disabling it
// (a destroyed vehicle) stops the wheel at once in its pose.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"

#include <string_view>

namespace overmatch {

class TyreRotation : public Component {
public:
    static constexpr std::string_view kKindName = "TyreRotation";

    Vec3 rotationVector{0, 1, 0};  // Euler degrees per frame, before `speed`
    float speed = 0;

    void Update() override;

    static void Reflect(Reflector<TyreRotation>& r) {
        r.Field("rotationVector", &TyreRotation::rotationVector).Field("speed", &TyreRotation::speed);
    }
};

}  // namespace overmatch
