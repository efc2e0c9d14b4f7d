#pragma once
// Every rule the game puts on its scenes for `content check`, gathered from the subsystems
// that own them; a subsystem adds its own list here.

#include "platform/engine/content/ContentPack.h"

#include <memory>
#include <vector>

namespace overmatch {

struct GameData;

// `catalogue`: the pack's, for the rules that hold scenes against it; null leaves them out.
std::vector<SceneRule> GameSceneRules(std::shared_ptr<const GameData> catalogue = nullptr);

}  // namespace overmatch
