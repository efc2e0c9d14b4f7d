#include "campaign/CampaignStory.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

#include <limits>

namespace overmatch {

int PlayedStory(World& world, std::string_view who) {
    PlayerPrefsManager prefs = Prefs(world);
    const int map = prefs.GetMap();
    if (map == PlayerPrefsManager::StoryOneMap || map == PlayerPrefsManager::StoryTwoMap) return map;
    world.log().Warning("{}: Map {} is not a story; story one is played", who, map);
    prefs.SetSMap(PlayerPrefsManager::StoryOneMap);
    return PlayerPrefsManager::StoryOneMap;
}

int CurrentLevelOf(const PlayerPrefsManager& prefs, int story) {
    return story == 2 ? prefs.GetCurrentLevelOfStoryTwo() : prefs.GetCurrentLevelOfStoryOne();
}

int NextOf(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// Only a win of the highest open level opens one, and only a win of the last level ends the
// story: counting the open levels instead would end story one at level 17, and at every replay
// once level 18 is open.
bool WinCurrentLevel(PlayerPrefsManager& prefs, int story) {
    const int current = CurrentLevelOf(prefs, story);
    if (story == 2) {
        const int open = prefs.GetLevelsOfStory_Two();
        if (current == open) prefs.SetLevelsOfStory_Two(NextOf(open));
    } else {
        const int open = prefs.GetLevelsOfStory_One();
        if (current == open) prefs.SetLevelsOfStory_One(NextOf(open));
    }
    return current >= kLastStoryLevel;
}

int AdvanceCurrentLevel(PlayerPrefsManager& prefs, int story) {
    const int next = NextOf(CurrentLevelOf(prefs, story));
    if (story == 2) {
        prefs.SetCurrentLevelOfStoryTwo(next);
    } else {
        prefs.SetCurrentLevelOfStoryOne(next);
    }
    return next;
}

}  // namespace overmatch
