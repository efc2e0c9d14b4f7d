/*
 * Gives the game's scene rules, which are exactly the level rules.
 */
#include "GameSceneRules.h"

#include "campaign/LevelSceneRules.h"

namespace overmatch {

std::vector<SceneRule> GameSceneRules() { return LevelSceneRules(); }

}  // namespace overmatch
