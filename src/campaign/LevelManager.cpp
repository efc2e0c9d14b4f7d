/*
 * Passes the level's authored settings to the level controller when the component starts, and
 * clears away the cut scene's objects once told that it has ended. It keeps no running state of
 * its own.
 */
#include "campaign/LevelManager.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void LevelManager::Reflect(Reflector<LevelManager>& r) {
    r.Field("useTime", &LevelManager::useTime)
        .Field("seconds", &LevelManager::seconds)
        .Field("minutes", &LevelManager::minutes)
        .Field("haveCutScene", &LevelManager::haveCutScene)
        .Field("mustWatch", &LevelManager::mustWatch)
        .Field("storyPath", &LevelManager::storyPath)
        .Field("storyCamera", &LevelManager::storyCamera)
        .Field("cutSceneSkipTime", &LevelManager::cutSceneSkipTime)
        .Field("cutSceneObjects", &LevelManager::cutSceneObjects)
        .Field("useMinimap", &LevelManager::useMinimap)
        .Field("playerInsPos", &LevelManager::playerInsPos)
        .Field("levelProgress", &LevelManager::levelProgress);
}

void LevelManager::Start() {
    // The controller receives this component itself, so it must be in the scene by now: the lookup
    // is made once and not retried.
    if (GameStateManager* controller = GameStateManager::instance(world())) {
        controller->SetCurrentLevelObjective(*this);
    } else {
        world().log().Error("LevelManager '{}': no level controller in the scene; the level does not start",
                            gameObject().Path());
    }
}

// Empty references are skipped, so a level without a cut scene may leave the path, the camera and
// the list unset.
void LevelManager::CutSceneCompleted() {
    if (GameObject* path = storyPath.Get()) path->SetActive(false);
    if (GameObject* camera = storyCamera.Get()) camera->SetActive(false);
    for (const Ref<GameObject>& object : cutSceneObjects) {
        if (GameObject* o = object.Get()) o->SetActive(false);
    }
}

}  // namespace overmatch
