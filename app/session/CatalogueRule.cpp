/*
 * Builds the rule that checks the catalogue's template names against a loaded pack. Each name
 * passes through CheckTemplate, which stops at the first problem: no name, a name the pack lacks,
 * or a template without the parts its role needs. CheckGuns then goes over the player lists again
 * and compares weapons with guns, skipping whatever the first pass has reported. Problems are
 * appended to the pack's errors, so one run shows them all.
 */
#include "session/CatalogueRule.h"

#include "campaign/CampaignPlayerSpawn.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/WeaponInventory.h"
#include "profile/GameData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {
namespace {

constexpr std::string_view kFile = "catalogue.json";

// Decides how deep the check goes: the two character roles also have their parts examined, while
// for cameras the name alone counts.
enum class Role {
    CampaignPlayer,
    Combatant,
    Camera,         // must name a template
    OptionalCamera  // "" until the scenes that spawn it exist
};

// The health must sit on the template's root object, while the motor is searched for among its
// children too. An empty result means the template is fit to fight.
std::vector<std::string_view> MissingCombatantParts(const GameObject& character) {
    std::vector<std::string_view> missing;
    if (!character.GetComponent<CharacterHealth>()) missing.push_back(CharacterHealth::kKindName);
    if (!character.GetComponentInChildren<CharacterMotor>()) missing.push_back(CharacterMotor::kKindName);
    return missing;
}

void CheckTemplate(const CheckedPack& pack, const TemplateRef& ref, const std::string& field, Role role) {
    auto error = [&](std::string message) {
        pack.errors.push_back(ContentError{std::string(kFile), "", field, std::move(message)});
    };
    if (ref.IsNone()) {
        if (role != Role::OptionalCamera) error("names no template");
        return;
    }
    const auto& names = pack.pack.templateNames();
    // The binary search needs the pack's template names in sorted order; unsorted names would make
    // it miss templates that exist.
    if (!std::binary_search(names.begin(), names.end(), ref.name())) {
        error(fmt::format("template '{}' is not in the pack", ref.name()));
        return;
    }
    // A template of the pack that did not load has reported its own errors.
    const GameObject* found = pack.templates.FindTemplate(ref.name());
    if (!found || role == Role::Camera || role == Role::OptionalCamera) return;
    const auto missing = role == Role::CampaignPlayer ? CampaignPlayerSpawn::MissingCharacterParts(*found)
                                                      : MissingCombatantParts(*found);
    if (!missing.empty()) {
        error(fmt::format("template '{}' is not a character: it has no {}", ref.name(),
                          fmt::join(missing, ", ")));
    }
}

void CheckList(const CheckedPack& pack, const std::vector<TemplateRef>& list, std::string_view name,
               Role role) {
    for (std::size_t i = 0; i < list.size(); ++i)
        CheckTemplate(pack, list[i], fmt::format("{}[{}]", name, i), role);
}

// The player draws the gun the shop selected from its character's inventory, by the gun's
// number, in the campaign and in team battle alike, so every player character carries a weapon
// for every gun of the shop.
void CheckGuns(const CheckedPack& pack, const GameData& data, const std::vector<TemplateRef>& list,
               std::string_view name, Role role) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TemplateRef& ref = list[i];
        const GameObject* found = ref.IsNone() ? nullptr : pack.templates.FindTemplate(ref.name());
        // A template that is no player has reported that already.
        if (!found) continue;
        // Repeats the test of CheckTemplate, so a template that is no character gets one error and
        // not a second one about its weapons.
        const auto missing = role == Role::CampaignPlayer ? CampaignPlayerSpawn::MissingCharacterParts(*found)
                                                          : MissingCombatantParts(*found);
        if (!missing.empty()) continue;
        const WeaponInventory* inventory = found->GetComponent<WeaponInventory>();
        // A missing inventory counts as 0 weapons. With five gun prices, a character with four
        // weapons is reported and one with five or more passes.
        const std::size_t weapons = inventory ? inventory->weapons.size() : 0;
        if (weapons >= data.gunPrice.size()) continue;
        pack.errors.push_back(ContentError{
            std::string(kFile), "", fmt::format("{}[{}]", name, i),
            fmt::format("template '{}' carries {} weapons; each of the {} guns of gunPrice needs one",
                        ref.name(), weapons, data.gunPrice.size())});
    }
}

}  // namespace

PackRule CatalogueRule(std::shared_ptr<const GameData> catalogue) {
    // The lambda holds its own share of the catalogue, so the rule can still be run after this
    // function's caller has let go of it.
    return [catalogue](const CheckedPack& pack) {
        const GameData& data = *catalogue;
        CheckList(pack, data.campaignCharacters, "campaignCharacters", Role::CampaignPlayer);
        CheckGuns(pack, data, data.campaignCharacters, "campaignCharacters", Role::CampaignPlayer);
        CheckList(pack, data.pvPAntiTerroristCharacters, "pvPAntiTerroristCharacters", Role::Combatant);
        CheckList(pack, data.pvPTerroristCharacters, "pvPTerroristCharacters", Role::Combatant);
        CheckGuns(pack, data, data.pvPAntiTerroristCharacters, "pvPAntiTerroristCharacters", Role::Combatant);
        CheckGuns(pack, data, data.pvPTerroristCharacters, "pvPTerroristCharacters", Role::Combatant);
        // The computer-controlled lists get no gun check, since the shop's selection applies to
        // player characters only.
        CheckList(pack, data.pvPAIAntiTerroristCharacters, "pvPAIAntiTerroristCharacters", Role::Combatant);
        CheckList(pack, data.pvPAITerroristCharacters, "pvPAITerroristCharacters", Role::Combatant);
        CheckTemplate(pack, data.campaignMainCamera, "campaignMainCamera", Role::Camera);
        CheckTemplate(pack, data.pvPMainCamera, "pvPMainCamera", Role::OptionalCamera);
    };
}

}  // namespace overmatch
