#pragma once
// A menu screen's scene load with its loading panel: the loading routine runs on the screen,
// and a load the engine refuses at once (a scene that is not built) hides the panel again, so
// the screen stays usable instead of sitting behind a bar that never fills.

#include "campaign/SceneLoadingRoutine.h"

#include <memory>
#include <string>

namespace overmatch {

class Component;

void LoadSceneFromScreen(Component& screen, const std::string& sceneName, const SceneLoadingRoutine::Display& display,
                         std::shared_ptr<AsyncOperation>& handle);

}  // namespace overmatch
