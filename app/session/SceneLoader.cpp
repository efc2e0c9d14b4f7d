/*
 * Passes the name on to the world's scenes, which make the switch.
 */
#include "session/SceneLoader.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void SceneLoader::Load(const SceneName& scene) { world().scenes().LoadScene(scene); }

}  // namespace overmatch
