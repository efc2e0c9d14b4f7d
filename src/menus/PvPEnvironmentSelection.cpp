/*
 * Prepares and starts a team battle from two button handlers: MatchSize puts the parsed size into
 * world state, and LevelName starts the loading coroutine for the given scene. The two share no
 * data in this component, so the size has to be stored before the match scene reads it.
 */
#include "menus/PvPEnvironmentSelection.h"

#include "ads/AnalyticsEvents.h"
#include "battle/PvPMatchChoice.h"
#include "campaign/SceneLoadingRoutine.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void PvPEnvironmentSelection::Reflect(Reflector<PvPEnvironmentSelection>& r) {
    using S = PvPEnvironmentSelection;
    r.Field("Loading", &S::Loading)
        .Field("loadingRadial", &S::loadingRadial)
        .Field("loadingText", &S::loadingText)
        .Handler("MatchSize", &S::MatchSize)
        .Handler("LevelName", &S::LevelName);
}

void PvPEnvironmentSelection::OnEnable() { AnalyticsEvents::Report(world(), "PvPEnvironment_Open"); }

void PvPEnvironmentSelection::MatchSize(const std::string& size) {
    // Held by reference, so the assignment below changes the shared choice itself. After a valid
    // 3v3, a size that does not parse leaves the choice empty and not at 3v3.
    std::optional<MatchType>& chosen = world().State<PvPMatchChoice>().matchType;
    chosen = PvPMatchChoice::Parse(size);
    if (!chosen) {
        world().log().Error("PvPEnvironmentSelection '{}': no match size \"{}\"; the map plays its own",
                            gameObject().Path(), size);
    }
}

void PvPEnvironmentSelection::LevelName(const SceneName& levelName) {
    AnalyticsEvents::Report(world(), "PvPEnvironment_" + levelName.value);
    StartCoroutine(
        SceneLoadingRoutine::Start(world(), levelName.value, {Loading, loadingRadial, loadingText}, ao));
}

}  // namespace overmatch
