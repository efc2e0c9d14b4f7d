#pragma once
// The scene source of an installed pack: builds scenes from the pack's scene files, logging
// every problem of a scene that does not build.
//
// Depends on the content loader and the scene manager's SceneSource.

#include "platform/engine/content/ContentPack.h"
#include "platform/engine/core/SceneSource.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace overmatch {

class GameObject;
class KindRegistry;
class World;

class ContentSceneSource : public SceneSource {
public:
    ContentSceneSource(ContentPack pack, const KindRegistry& kinds) : pack_(std::move(pack)), kinds_(kinds) {}
    std::optional<std::vector<GameObject*>> Build(World& world, const std::string& name,
                                                  std::string& error) override;

private:
    ContentPack pack_;
    const KindRegistry& kinds_;
};

}  // namespace overmatch
