#include "session/CatalogueRule.h"

#include "campaign/CampaignPlayerSpawn.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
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

enum class Role {
    CampaignPlayer,
    Combatant,
    Camera,         // must name a template
    OptionalCamera  // "" until the scenes that spawn it exist
};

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

}  // namespace

PackRule CatalogueRule(std::shared_ptr<const GameData> catalogue) {
    return [catalogue](const CheckedPack& pack) {
        const GameData& data = *catalogue;
        CheckList(pack, data.campaignCharacters, "campaignCharacters", Role::CampaignPlayer);
        CheckList(pack, data.pvPAntiTerroristCharacters, "pvPAntiTerroristCharacters", Role::Combatant);
        CheckList(pack, data.pvPTerroristCharacters, "pvPTerroristCharacters", Role::Combatant);
        CheckList(pack, data.pvPAIAntiTerroristCharacters, "pvPAIAntiTerroristCharacters", Role::Combatant);
        CheckList(pack, data.pvPAITerroristCharacters, "pvPAITerroristCharacters", Role::Combatant);
        CheckTemplate(pack, data.campaignMainCamera, "campaignMainCamera", Role::Camera);
        CheckTemplate(pack, data.pvPMainCamera, "pvPMainCamera", Role::OptionalCamera);
    };
}

}  // namespace overmatch
