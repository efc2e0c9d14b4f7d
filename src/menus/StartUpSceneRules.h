#pragma once
// What `content check` asks of the start-up scene beyond what each field's reader checks:
//   - Splash: a warning when deleteAllWhenStart is on, since a pack shipped that way erases
//     every player's profile at every start.

#include "platform/engine/content/ContentPack.h"

#include <vector>

namespace overmatch {

std::vector<SceneRule> StartUpSceneRules();

}  // namespace overmatch
