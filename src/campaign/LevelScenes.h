#pragma once
// Which level scene holds a level of the campaign. Both stories play the same three level
// scenes: levels 1 to 7 live in the first, 8 to 13 in the second and 14 to 20 in the third.
// The level selection starts a level through this mapping and a won level's Next goes on
// through it, so the two never disagree about where a level lives.

#include "platform/engine/reflection/SceneName.h"

#include <optional>
#include <string>

namespace overmatch {

struct LevelScenes {
    static constexpr const char* kFirstDefault = "StoryOne_Levels";
    static constexpr const char* kSecondDefault = "StoryTwo_Levels";
    static constexpr const char* kThirdDefault = "StoryThree_Levels";

    SceneName first = kFirstDefault;
    SceneName second = kSecondDefault;
    SceneName third = kThirdDefault;

    // The scene that holds `level` (a level below 1 is looked for in the first), or none
    // above the last level a scene holds.
    std::optional<std::string> SceneOf(int level) const;
};

}  // namespace overmatch
