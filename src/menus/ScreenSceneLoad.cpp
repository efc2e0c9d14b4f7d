/*
 * Starts the loading coroutine on the given screen, then inspects the handle at once to catch a
 * load that has already failed.
 */
#include "menus/ScreenSceneLoad.h"

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace overmatch {

void LoadSceneFromScreen(Component& screen, const std::string& sceneName, const SceneLoadingRoutine::Display& display,
                         std::shared_ptr<AsyncOperation>& handle) {
    screen.StartCoroutine(SceneLoadingRoutine::Start(screen.world(), sceneName, display, handle));
    // Works only because the routine fills the handle before StartCoroutine returns. A load still
    // in progress is not done yet, so it passes by and keeps its panel.
    if (handle && handle->isDone() && !handle->succeeded()) {
        screen.world().log().Error("'{}': scene '{}' cannot be loaded: {}", screen.gameObject().Path(), sceneName,
                                   handle->error());
        if (GameObject* panel = display.panel.Get()) panel->SetActive(false);
    }
}

}  // namespace overmatch
