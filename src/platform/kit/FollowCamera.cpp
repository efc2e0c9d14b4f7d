#include "platform/kit/FollowCamera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Camera.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitRules.h"

namespace overmatch {

Camera* FollowCamera::camera() const { return GetComponent<Camera>(); }

void FollowCamera::LateUpdate() {
    if (const CharacterMotor* motor = target.Get()) {
        const Transform& body = motor->transform();
        // Only the character's heading turns the offset: its pitch or roll would swing the
        // camera into the ground.
        Vec3 ahead = body.forward();
        ahead.y = 0;
        Quat heading =
            ahead.SquaredLength() > 1e-8f ? Quat::LookRotation(ahead.Normalized()) : Quat::Identity();
        transform().SetPosition(motor->position() + heading * offset);
        transform().LookAt(motor->aimPoint() + heading * Vec3::Forward() * lookAhead);
    }
    world().State<KitRules>().afterFollow(*this);
}

}  // namespace overmatch
