#pragma once
// Turns its character towards the target its sight keeps, at a limited rate, while enabled.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class AIAim : public Component {
public:
    static constexpr std::string_view kKindName = "AIAim";

    float turnSpeed = 360;  // degrees per second of game time

    // Facing the sight's target (after the last turn).
    bool isOnTarget() const { return onTarget_; }

    void Update() override;
    void OnDisable() override { onTarget_ = false; }

    static void Reflect(Reflector<AIAim>& r) { r.Field("turnSpeed", &AIAim::turnSpeed); }

private:
    bool onTarget_ = false;
};

}  // namespace overmatch
