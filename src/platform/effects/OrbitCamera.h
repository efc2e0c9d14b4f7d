#pragma once
// A preview camera the player turns around a figure by dragging: it keeps its distance to a
// look-at target, turns about it by the drag (sideways drags turn it round, upward drags tilt
// it within limits) and always faces it. Without a target it stays where it was put.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class OrbitCamera : public Component {
public:
    static constexpr std::string_view kKindName = "OrbitCamera";

    float xSpeed = 120;     // degrees of turn per unit of sideways drag
    float ySpeed = 60;      // degrees of tilt per unit of upward drag
    float yMinLimit = -20;  // tilt limits, degrees; positive looks down on the target
    float yMaxLimit = 80;

    GameObject* target() const { return target_.Get(); }
    // Faces the new target from where the camera stands; that distance is kept from now on.
    void SetTarget(GameObject* value);
    // A drag across the view, in view units (a drag across the whole width is 1).
    void Drag(Vec2 delta);

    void LateUpdate() override;

    static void Reflect(Reflector<OrbitCamera>& r) {
        r.Field("xSpeed", &OrbitCamera::xSpeed)
            .Field("ySpeed", &OrbitCamera::ySpeed)
            .Field("yMinLimit", &OrbitCamera::yMinLimit)
            .Field("yMaxLimit", &OrbitCamera::yMaxLimit)
            .Field("target", &OrbitCamera::target_)
            .Handler("SetTarget", &OrbitCamera::SetTarget);
    }

private:
    void Place();

    Ref<GameObject> target_;
    float distance_ = 0;
    float yaw_ = 0;
    float pitch_ = 0;
};

}  // namespace overmatch
