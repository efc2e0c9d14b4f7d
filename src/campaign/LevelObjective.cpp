#include "campaign/LevelObjective.h"

#include "platform/engine/core/World.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <limits>
#include <string>

namespace overmatch {
namespace {

void SetText(const Ref<Text>& label, std::string value) {
    if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

void LevelObjective::SetObjectiveIndex(int index) {
    counter = index;
    // In 64 bits: the index comes from a binding and may be anything.
    const long long level = static_cast<long long>(index) + 1;
    SetText(missionCounterText, "Mission No. " + std::to_string(level));
    const GameData* data = Catalogue(world());
    if (!data) return;
    const std::optional<GameData::StoryLevels> story = data->Story(Prefs(world()).GetMap());
    if (!story) return;
    // Each entry the catalogue lacks leaves its own text as it was (the catalogue logs it).
    Log& log = world().log();
    const int storyLevel = level <= std::numeric_limits<int>::max() ? static_cast<int>(level) : 0;
    if (const std::string* objective = story->Objective(storyLevel, log)) {
        if (Typewriter* typer = objectiveText.Get()) typer->Type(*objective, kTypeDelay);
    }
    if (const int* exp = story->Experience(storyLevel, log)) SetText(expText, "Exp +" + std::to_string(*exp));
    if (const int* cash = story->Cash(storyLevel, log))
        SetText(levelCashText, "Reward " + std::to_string(*cash));
    if (const int* cost = story->EnergyCost(storyLevel, log)) SetText(energyCost, std::to_string(*cost));
}

void LevelObjective::StopTexting() {
    if (Typewriter* typer = objectiveText.Get()) typer->Stop();
}

}  // namespace overmatch
