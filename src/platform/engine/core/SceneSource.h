#pragma once
// Builds the objects of a scene by name. The content loader reads scene files; tests and the
// host's built-in scenes use FunctionSceneSource. Built objects are detached roots: the scene
// manager puts them into the world and activates them in order once the old scene is gone.

#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class GameObject;
class World;

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // The scene's root objects (made with World::CreateDetached), or nullopt with `error` set.
    virtual std::optional<std::vector<GameObject*>> Build(World& world, const std::string& name,
                                                          std::string& error) = 0;
};

}  // namespace overmatch
