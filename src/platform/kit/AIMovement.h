#pragma once
// Carries out a movement order: walks its character to a destination at the motor's speed,
// each physics step while enabled, and forgets the order once there. An order given with
// `face` false walks without turning, so a fighter keeps facing what it fights.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"

#include <optional>
#include <string_view>

namespace overmatch {

class AIMovement : public Component {
public:
    static constexpr std::string_view kKindName = "AIMovement";

    void SetDestination(Vec3 point, bool face = true) {
        destination_ = point;
        face_ = face;
    }
    void Stop() { destination_.reset(); }
    const std::optional<Vec3>& destination() const { return destination_; }

    void FixedUpdate() override;

    static void Reflect(Reflector<AIMovement>& r) { r.Handler("Stop", &AIMovement::Stop); }

private:
    std::optional<Vec3> destination_;
    bool face_ = true;
};

}  // namespace overmatch
