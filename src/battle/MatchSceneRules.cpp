/*
 * Builds the one content rule that inspects a PvPMatchManager. The rule runs CheckManager, which
 * works out the team size, passes each spawn list to CheckPoints and then turns to the catalogue
 * if there is one. An error is handed to the scene and checking goes on, so a single run can
 * report several problems.
 */
#include "battle/MatchSceneRules.h"

#include "battle/PvPMatchManager.h"
#include "profile/GameData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace overmatch {
namespace {

// Checks the length and the entries separately. Unset entries count towards the length: with 5
// needed, a list of 5 whose third entry is unset passes the first check and is reported once,
// under an index such as `PvPMatchManager.terroristSpawnPoints[2]`.
void CheckPoints(const PvPMatchManager& manager, const CheckedScene& scene,
                 const std::vector<Ref<GameObject>>& points, std::string_view name, int needed,
                 std::string_view why) {
    const std::string field = fmt::format("PvPMatchManager.{}", name);
    if (static_cast<int>(points.size()) < needed) {
        scene.Error(manager.gameObject(), field,
                    fmt::format("holds {} spawn points; {} needs {}", points.size(), why, needed));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i])
            scene.Error(manager.gameObject(), fmt::format("{}[{}]", field, i), "names no spawn point");
    }
}

void CheckTemplates(const PvPMatchManager& manager, const CheckedScene& scene, const GameData& data) {
    // Asks only that the list has an entry; whether that entry names a template is not looked at
    // here.
    const auto need = [&](const std::vector<TemplateRef>& list, std::string_view name) {
        if (list.empty()) {
            scene.Error(
                manager.gameObject(), "PvPMatchManager",
                fmt::format("the catalogue's {} is empty: a match needs at least one template there", name));
        }
    };
    need(data.pvPAntiTerroristCharacters, "pvPAntiTerroristCharacters");
    need(data.pvPTerroristCharacters, "pvPTerroristCharacters");
    need(data.pvPAIAntiTerroristCharacters, "pvPAIAntiTerroristCharacters");
    need(data.pvPAITerroristCharacters, "pvPAITerroristCharacters");
    if (data.pvPMainCamera.IsNone()) {
        scene.Error(manager.gameObject(), "PvPMatchManager",
                    "the catalogue's pvPMainCamera names no template: the player would have no camera");
    }
}

void CheckManager(const PvPMatchManager& manager, const CheckedScene& scene, const GameData* data) {
    // Compares the enumerators themselves, which gives the larger match only while MatchType is
    // declared in order of size.
    const MatchType largest = std::max(manager.matchType, manager.largestMatchType);
    const int team = TeamSizeOf(largest);
    const std::string why = fmt::format("a {}v{} match", team, team);
    CheckPoints(manager, scene, manager.antiTerroristSpawnPoints, "antiTerroristSpawnPoints", team, why);
    CheckPoints(manager, scene, manager.terroristSpawnPoints, "terroristSpawnPoints", team, why);
    // The player is one character whatever the match size, so this call and the next ask for 1
    // point instead of a full team.
    CheckPoints(manager, scene, manager.playerAntiTerroristSpawnPoints, "playerAntiTerroristSpawnPoints", 1,
                "the player");
    CheckPoints(manager, scene, manager.playerTerroristSpawnPoints, "playerTerroristSpawnPoints", 1,
                "the player");
    if (manager.maxKillInMatch <= 0) {
        scene.Error(manager.gameObject(), "PvPMatchManager.maxKillInMatch",
                    fmt::format("a kill target of {} ends the match at its first death; it must be above 0",
                                manager.maxKillInMatch));
    }
    // A null catalogue skips the template checks alone; the spawn points and kill target above
    // have been checked by then.
    if (data) CheckTemplates(manager, scene, *data);
}

}  // namespace

std::vector<SceneRule> MatchSceneRules(std::shared_ptr<const GameData> catalogue) {
    // The lambda holds its own share of the catalogue, so the data lives as long as the rule, even
    // after the caller lets go of it.
    return {SceneRule{PvPMatchManager::kKindName, [catalogue](const Component& c, const CheckedScene& scene) {
                          // The unchecked cast relies on the rule being run only for components of
                          // the kind named beside it.
                          CheckManager(static_cast<const PvPMatchManager&>(c), scene, catalogue.get());
                      }}};
}

}  // namespace overmatch
