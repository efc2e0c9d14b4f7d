#pragma once
// A camera: where the player looks from, and the rays through points of its view (aiming,
// picking). Headless: it renders nothing.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vec2.h"

#include <string_view>

namespace overmatch {

class World;

class Camera : public Component {
public:
    static constexpr std::string_view kKindName = "Camera";
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float aspect = 16.0f / 9.0f;  // width over height

    // The first enabled camera, in enabling order, on an active object tagged "MainCamera";
    // null when there is none.
    static Camera* main(World& world);

    // The ray from the near plane through a point of the view: (0, 0) bottom left, (1, 1) top
    // right, (0.5, 0.5) straight ahead through the centre.
    Ray ViewportPointToRay(Vec2 viewportPoint) const;

    static void Reflect(Reflector<Camera>& r) {
        r.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("aspect", &Camera::aspect);
    }
};

}  // namespace overmatch
