#pragma once
// A flat-plane projectile: at its start it flies at the first character in the scene with
// `moveSpeed` in the x/y plane (the depth part of the aim is dropped, so it flies slower when
// the character stands at another depth) and vanishes 3 s later, or at once on touching the
// object named "Soldier US".

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterMotor.h"

#include <string_view>

namespace overmatch {

class goli : public Component {
public:
    static constexpr std::string_view kKindName = "goli";
    static constexpr std::string_view kTargetName = "Soldier US";
    static constexpr double kLifetime = 3;  // seconds

    float moveSpeed = 7;  // metres per second
    Ref<Rigidbody2D> rb;
    Ref<CharacterMotor> target;
    Vec2 moveDirection;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Reflect(Reflector<goli>& r) {
        r.Field("moveSpeed", &goli::moveSpeed)
            .Live("target", &goli::target)
            .Live("moveDirection", &goli::moveDirection);
    }

private:
    bool hit_ = false;
};

}  // namespace overmatch
