#include "campaign/LevelLoader.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/CampaignStory.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

#include <string>

namespace overmatch {

void LevelLoader::Awake() {
    for (const Ref<GameObject>& level : levels) {
        if (GameObject* o = level.Get()) o->SetActive(false);
    }
}

void LevelLoader::Start() {
    const int level = ChooseLevel();
    const int entry = level - 1;
    GameObject* object =
        entry >= 0 && static_cast<std::size_t>(entry) < levels.size() ? levels[entry].Get() : nullptr;
    if (!object) {
        BackToLevelSelection(level);
        return;
    }
    levelToLoad = entry;
    object->SetActive(true);
    ReportStart();
}

int LevelLoader::ChooseLevel() {
    if (testingGame) return levelNumber;
    const int map = PlayedStory(world(), "LevelLoader");
    PlayerPrefsManager prefs = Prefs(world());
    int level = CurrentLevelOf(prefs, map);
    if (level < 1) {
        world().log().Warning("LevelLoader: current level {} of story {} is below 1; playing level 1", level,
                              map);
        level = 1;
        if (map == 1) {
            prefs.SetCurrentLevelOfStoryOne(level);
        } else {
            prefs.SetCurrentLevelOfStoryTwo(level);
        }
    }
    return level;
}

void LevelLoader::BackToLevelSelection(int level) {
    world().log().Error("LevelLoader: scene '{}' does not hold level {}; back to the level selection",
                        world().scenes().activeSceneName(), level);
    Prefs(world()).SetShowLevelsOrHomePref(PlayerPrefsManager::FlagOn);
    world().scenes().LoadScene(canvasSceneName);
}

void LevelLoader::ReportStart() {
    PlayerPrefsManager prefs = Prefs(world());
    switch (prefs.GetMap()) {
        case 1:
            AnalyticsEvents::Report(world(),
                                    "Level_Start_One" + std::to_string(prefs.GetCurrentLevelOfStoryOne()));
            break;
        case 2:
            AnalyticsEvents::Report(world(),
                                    "Level_Start_Two" + std::to_string(prefs.GetCurrentLevelOfStoryTwo()));
            break;
        default:
            break;
    }
}

}  // namespace overmatch
