/*
 * Builds the checks that hold each shop's item lists against the catalogue's price lists. Each
 * rule pairs a component kind's name with a function that casts the component to that kind and
 * passes both lengths to CheckPrices, which reports a shortfall on the shop's object.
 */
#include "menus/ShopSceneRules.h"

#include "menus/CharacterSelection.h"
#include "menus/GearSelection.h"
#include "menus/PvPCharacterSelection.h"
#include "profile/GameData.h"

#include <fmt/format.h>

#include <string_view>

namespace overmatch {
namespace {

void CheckPrices(const Component& shop, const CheckedScene& scene, std::string_view field, std::size_t items,
                 std::string_view prices, std::size_t priced) {
    // Surplus prices pass: five items with six prices are accepted, five with four are an error.
    if (priced >= items) return;
    scene.Error(shop.gameObject(), fmt::format("{}.{}", shop.kind().name, field),
                fmt::format("has {} items and the catalogue's {} only {}: each item needs a price", items,
                            prices, priced));
}

}  // namespace

// Each rule captures its own shared pointer, so the catalogue lives as long as the rules do. It
// must not be null, since it is dereferenced when a rule runs.
std::vector<SceneRule> ShopSceneRules(std::shared_ptr<const GameData> catalogue) {
    return {
        {CharacterSelection::kKindName,
         [catalogue](const Component& c, const CheckedScene& scene) {
             // The cast is unchecked and relies on the kind name paired with this function.
             CheckPrices(c, scene, "characters", static_cast<const CharacterSelection&>(c).characters.size(),
                         "characterAntiTerroristPrices", catalogue->characterAntiTerroristPrices.size());
         }},
        {GearSelection::kKindName,
         [catalogue](const Component& c, const CheckedScene& scene) {
             CheckPrices(c, scene, "guns", static_cast<const GearSelection&>(c).guns.size(), "gunPrice",
                         catalogue->gunPrice.size());
         }},
        {PvPCharacterSelection::kKindName,
         [catalogue](const Component& c, const CheckedScene& scene) {
             const auto& shop = static_cast<const PvPCharacterSelection&>(c);
             // The two lists are checked separately, so one shop can report two errors.
             CheckPrices(c, scene, "charactersAntiTerrorists", shop.charactersAntiTerrorists.size(),
                         "characterAntiTerroristPrices", catalogue->characterAntiTerroristPrices.size());
             CheckPrices(c, scene, "charactersTerrorists", shop.charactersTerrorists.size(),
                         "characterTerroristPrices", catalogue->characterTerroristPrices.size());
         }},
    };
}

}  // namespace overmatch
