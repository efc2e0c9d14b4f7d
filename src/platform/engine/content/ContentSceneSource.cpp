/*
 * Builds a scene from the pack's file for the requested name, using a fresh loader on each call.
 * When the load fails, every collected problem is logged, but only the first is returned to the
 * caller.
 */
#include "platform/engine/content/ContentSceneSource.h"

#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/core/World.h"

namespace overmatch {

std::optional<std::vector<GameObject*>> ContentSceneSource::Build(World& world, const std::string& name,
                                                                  std::string& error) {
    std::vector<ContentError> errors;
    ContentLoader loader(world, kinds_);
    loader.SetKnownScenes(&pack_.scenes());
    auto roots = loader.LoadSceneFile(pack_.ScenePath(name), errors);
    if (!roots) {
        for (const auto& e : errors) world.log().Error("{}", e.ToString());
        // Covers a load that fails without recording a problem.
        error = errors.empty() ? "scene '" + name + "' could not be built" : errors.front().ToString();
        return std::nullopt;
    }
    return roots;
}

}  // namespace overmatch
