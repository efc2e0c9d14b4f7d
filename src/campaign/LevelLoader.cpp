/*
 * Switches off every level object of both stories, then switches on the single one to be played.
 * Awake does the clearing and Start the choice: story first, then level, since each story keeps
 * its own current level and its own list. A choice that leads to no object sends the player back
 * to the menu scene instead.
 */
#include "campaign/LevelLoader.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/CampaignStory.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

#include <string>

namespace overmatch {

void LevelLoader::Awake() {
    for (const auto* list : {&levels, &levelsOfStoryTwo}) {
        for (const Ref<GameObject>& level : *list) {
            if (GameObject* o = level.Get()) o->SetActive(false);
        }
    }
}

void LevelLoader::Start() {
    const int story = ChooseStory();
    const int level = ChooseLevel(story);
    const std::vector<Ref<GameObject>>& list = story == 2 ? levelsOfStoryTwo : levels;
    // Level 1 is entry 0. A testing levelNumber of 0 gives -1, which the range test turns into
    // null, just like an empty entry or a level past the end.
    const int entry = level - 1;
    GameObject* object =
        entry >= 0 && static_cast<std::size_t>(entry) < list.size() ? list[entry].Get() : nullptr;
    if (!object) {
        BackToLevelSelection(story, level);
        return;
    }
    levelToLoad = entry;
    object->SetActive(true);
    ReportStart();
}

int LevelLoader::ChooseStory() {
    if (testingGame) return Prefs(world()).GetMap() == 2 ? 2 : 1;
    return PlayedStory(world(), "LevelLoader");
}

int LevelLoader::ChooseLevel(int map) {
    if (testingGame) return levelNumber;
    PlayerPrefsManager prefs = Prefs(world());
    int level = CurrentLevelOf(prefs, map);
    // Only the lower bound is mended here; a level that is too high is left for Start to refuse.
    // Writing the 1 back matters because ReportStart reads the profile again.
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

void LevelLoader::BackToLevelSelection(int story, int level) {
    world().log().Error(
        "LevelLoader: scene '{}' does not hold level {} of story {}; back to the level "
        "selection",
        world().scenes().activeSceneName(), level, story);
    Prefs(world()).SetShowLevelsOrHomePref(PlayerPrefsManager::FlagOn);
    world().scenes().LoadScene(canvasSceneName);
}

void LevelLoader::ReportStart() {
    PlayerPrefsManager prefs = Prefs(world());
    // A Map other than 1 or 2, which testing leaves in the profile, reports nothing.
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
