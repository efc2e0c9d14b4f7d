#pragma once
// What `content check` asks of a team-battle match scene beyond what each field's reader
// checks, as rules the host hands to ContentPack::Check. For each PvPMatchManager, against the
// largest match the scene may be asked for (the larger of matchType and largestMatchType):
//   - each side's computer-controlled spawn points hold a team at least (that side plays
//     the opponents when the player picks the other one), every entry naming an object;
//   - each player spawn-point array holds at least one point;
//   - a kill target above 0 (at 0 or below the match ends at its first death);
//   - with the catalogue: a player template and a computer-controlled template for each side,
//     and the follow camera's template.

#include "platform/engine/content/ContentPack.h"

#include <memory>
#include <vector>

namespace overmatch {

struct GameData;

// `catalogue` may be null: the template rules are then left out.
std::vector<SceneRule> MatchSceneRules(std::shared_ptr<const GameData> catalogue);

}  // namespace overmatch
