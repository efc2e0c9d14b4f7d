/*
 * Starts the bullet's follow view by activating the camera object linked on the projectile;
 * without one it logs a warning and changes nothing.
 */
#include "actors/LastBulletEffect.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void LastBulletEffect::StartBulletEffect() {
    if (GameObject* camera = lastBulletCam.Get()) {
        camera->SetActive(true);
    } else {
        world().log().Warning("LastBulletEffect on '{}' has no camera to follow the bullet",
                              gameObject().Path());
    }
}

}  // namespace overmatch
