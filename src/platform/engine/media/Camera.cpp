#include "platform/engine/media/Camera.h"

#include "platform/engine/core/World.h"

#include <cmath>

namespace overmatch {

Camera* Camera::main(World& world) {
    Camera* found = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (c->gameObject().CompareTag(kMainCameraTag)) {
            found = c;
            break;
        }
    }
    return found;
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint) const {
    float halfHeight = std::tan(fieldOfView * 0.5f * Quat::kDegToRad);
    // On the plane one metre in front of the camera, in its own space.
    Vec3 local{(2 * viewportPoint.x - 1) * halfHeight * aspect, (2 * viewportPoint.y - 1) * halfHeight, 1};
    Quat rotation = transform().rotation();
    return Ray{transform().position() + rotation * (local * nearClipPlane), (rotation * local).Normalized()};
}

}  // namespace overmatch
