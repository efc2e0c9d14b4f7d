#pragma once
// Every rule the game puts on its scenes for `content check`, gathered from the subsystems
// that own them; a subsystem adds its own list here.

#include "platform/engine/content/ContentPack.h"

#include <vector>

namespace overmatch {

std::vector<SceneRule> GameSceneRules();

}  // namespace overmatch
