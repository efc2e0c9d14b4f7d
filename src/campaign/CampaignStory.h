#pragma once
// The campaign story the profile names, read the same way by a level scene's loader and its
// controller: the profile's Map is 1 (story one) or 2 (story two), each with its own current
// level and its own highest open level.

#include <string_view>

namespace overmatch {

class PlayerPrefsManager;
class World;

// The story the profile's Map names: 1 or 2. Any other value is logged under `who`, put right
// to story one in the profile, and story one is played.
int PlayedStory(World& world, std::string_view who);
// The profile's current level of `story`: story two's for 2, story one's for any other.
int CurrentLevelOf(const PlayerPrefsManager& prefs, int story);

// Each story ends with its level 18.
inline constexpr int kLastStoryLevel = 18;

// The number after `n`; profile values come from outside, and the largest int stays where it is.
int NextOf(int n);
// The current level of `story` is won: the story's next level opens when this was its highest
// open one. True when the story is finished, its last level won.
bool WinCurrentLevel(PlayerPrefsManager& prefs, int story);
// The current level of `story` moves on to the next; returns it.
int AdvanceCurrentLevel(PlayerPrefsManager& prefs, int story);

}  // namespace overmatch
