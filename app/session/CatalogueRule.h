#pragma once
// What `content check` asks of the catalogue against the pack it belongs to: every template
// the catalogue names is a template of the pack, a campaign character is one the campaign can
// spawn as its player, and a team battle combatant has a health and a motor. Each problem is
// reported at the catalogue's field ("campaignCharacters[0]").

#include "platform/engine/content/ContentPack.h"

#include <memory>

namespace overmatch {

struct GameData;

PackRule CatalogueRule(std::shared_ptr<const GameData> catalogue);

}  // namespace overmatch
