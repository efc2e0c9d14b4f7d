/*
 * Takes over the view and the clock while active: OnEnable hides the menu, slows time and switches
 * the main camera off, LateUpdate eases the time scale, and OnDisable undoes the takeover.
 */
#include "actors/BulletFollow.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Camera.h"

#include <algorithm>

namespace overmatch {

void BulletFollow::OnEnable() {
    if (GameStateManager* controller = GameStateManager::instance(world())) controller->HideGameplayMenu();
    world().SetTimeScale(startTimeValue);
    if (Camera* main = Camera::main(world())) {
        // Kept before the camera goes off, because OnDisable needs this object to bring it back.
        _cam = main->gameObject();
        main->gameObject().SetActive(false);
    } else {
        world().log().Warning("BulletFollow on '{}': no main camera to switch off", gameObject().Path());
    }
    if (GameObject* mesh = bulletMesh.Get()) mesh->SetActive(true);
}

void BulletFollow::LateUpdate() {
    // A pause (time scale 0) holds until the player resumes.
    if (twerkTime || world().timeScale() == 0) return;
    // The clamp stops a long frame from overshooting the end value. With a frame of 0.02 s and
    // timeLerpSpeed 5 the fraction is 0.1, so 0.005 moves towards 0.5 by 0.0495, to 0.0545.
    const float fraction = std::clamp(world().deltaTime() * timeLerpSpeed, 0.0f, 1.0f);
    startTimeValue += (endTimeValue - startTimeValue) * fraction;
    world().SetTimeScale(startTimeValue);
}

void BulletFollow::OnDisable() {
    world().SetTimeScale(1.0f);
    if (GameObject* camera = _cam.Get()) camera->SetActive(true);
    // Cleared so that a later activation which finds no main camera does not switch on an old one.
    _cam = nullptr;
    if (GameStateManager* controller = GameStateManager::instance(world())) controller->ShowGameplayMenu();
}

void BulletFollow::HideBulletMesh() {
    if (GameObject* mesh = bulletMesh.Get()) mesh->SetActive(false);
    if (GameObject* line = trail.Get()) line->SetActive(false);
}

}  // namespace overmatch
