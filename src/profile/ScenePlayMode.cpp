#include "profile/ScenePlayMode.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

int ScenePlayMode::Of(World& world) {
    auto& state = world.State<ScenePlayMode>();
    if (state.sceneSerial == world.sceneSerial()) return state.mode;
    // A read that fails answers 0 for now and is tried again, rather than holding for the scene.
    const std::optional<int> mode = Prefs(world).TryGetMode();
    if (!mode) return 0;
    state.sceneSerial = world.sceneSerial();
    state.mode = *mode;
    return state.mode;
}

}  // namespace overmatch
