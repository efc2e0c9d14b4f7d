#pragma once
// The campaign story the profile names, read the same way by a level scene's loader and its
// controller: the profile's Map is 1 (story one) or 2 (story two), each with its own current
// level.

#include <string_view>

namespace overmatch {

class PlayerPrefsManager;
class World;

// The story the profile's Map names: 1 or 2. Any other value is logged under `who`, put right
// to story one in the profile, and story one is played.
int PlayedStory(World& world, std::string_view who);
// The profile's current level of `story`: story two's for 2, story one's for any other.
int CurrentLevelOf(const PlayerPrefsManager& prefs, int story);

}  // namespace overmatch
