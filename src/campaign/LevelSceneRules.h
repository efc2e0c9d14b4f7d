#pragma once
// What `content check` asks of a campaign level scene beyond what each field's reader checks,
// as rules the host hands to ContentPack::Check:
//   - LevelProgress in normal mode: at least one wave, no empty wave, every entry an object
//     below the level's own object (the only part of the scene that is active while the
//     level runs), no object in two places, and every enemy character placed in the level
//     in one of its waves; at least two cover points where something binds SwitchPosition;
//   - LevelManager: a player start with a waypoint list, and a time limit of whole minutes;
//   - LevelLoader: in each story's list, every level authored inactive, a level object, held
//     once over both lists, and in the scene the level selection starts its number in.

#include "platform/engine/content/ContentPack.h"

#include <vector>

namespace overmatch {

// The side the campaign's player characters fight on (their templates' ActorSide); a
// character of a level on any other side is an enemy.
inline constexpr int kCampaignPlayerSide = 1;

std::vector<SceneRule> LevelSceneRules();

}  // namespace overmatch
