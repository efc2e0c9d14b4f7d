/*
 * Readies a world for play from an opened content pack. InstallGameContent installs the pack,
 * reads the catalogue through LoadCatalogue, puts it and the pack's directory in the world's
 * state, and installs the three sets of rules last. The first step that fails ends the call with
 * false, and what earlier steps put in the world stays there.
 */
#include "session/GameContent.h"

#include "actors/ActorRules.h"
#include "battle/BattleRules.h"
#include "campaign/CharacterRules.h"
#include "localization/LanguageManager.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/core/World.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"

#include <string>
#include <string_view>

namespace overmatch {

std::shared_ptr<const GameData> LoadCatalogue(const std::filesystem::path& directory,
                                              std::vector<ContentError>& errors) {
    constexpr std::string_view kFile = "catalogue.json";
    std::vector<std::string> problems;
    auto data = GameData::Load(directory / kFile, problems);
    // Problems are handed on even when the data loaded, so success is judged by the result below
    // and not by an empty list.
    for (std::string& problem : problems) {
        // The catalogue names its file at the start of each problem already.
        const std::string prefix = std::string(kFile) + ": ";
        // ContentError has its own field for the file, so `catalogue.json: bad price` is cut to
        // `bad price`.
        if (problem.starts_with(prefix)) problem.erase(0, prefix.size());
        errors.push_back(ContentError{std::string(kFile), "", "", std::move(problem)});
    }
    if (!data) return nullptr;
    return std::make_shared<const GameData>(std::move(*data));
}

bool InstallGameContent(World& world, const KindRegistry& kinds, const ContentPack& pack,
                        std::vector<ContentError>& errors) {
    if (!pack.Install(world, kinds, errors)) return false;
    auto catalogue = LoadCatalogue(pack.directory(), errors);
    if (!catalogue) return false;
    world.State<CatalogueServices>().gameData = std::move(catalogue);
    world.State<LanguageManagerStatics>().contentDirectory = pack.directory();
    InstallCharacterRules(world);
    InstallBattleRules(world);
    InstallActorRules(world);
    return true;
}

}  // namespace overmatch
