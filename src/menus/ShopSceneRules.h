#pragma once
// What `content check` asks of the shops in the scenes, held against the catalogue: every item
// a shop shows has a price, so the catalogue's price list of a shop is at least as long as the
// shop's list of figures or models (a negative price is refused by the catalogue's reader):
//   - CharacterSelection: characterAntiTerroristPrices against `characters`;
//   - GearSelection: gunPrice against `guns`.

#include "platform/engine/content/ContentPack.h"

#include <memory>
#include <vector>

namespace overmatch {

struct GameData;

std::vector<SceneRule> ShopSceneRules(std::shared_ptr<const GameData> catalogue);

}  // namespace overmatch
