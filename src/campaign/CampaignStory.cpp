#include "campaign/CampaignStory.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

int PlayedStory(World& world, std::string_view who) {
    PlayerPrefsManager prefs = Prefs(world);
    const int map = prefs.GetMap();
    if (map == 1 || map == 2) return map;
    world.log().Warning("{}: Map {} is not a story; story one is played", who, map);
    prefs.SetSMap(1);
    return 1;
}

int CurrentLevelOf(const PlayerPrefsManager& prefs, int story) {
    return story == 2 ? prefs.GetCurrentLevelOfStoryTwo() : prefs.GetCurrentLevelOfStoryOne();
}

}  // namespace overmatch
