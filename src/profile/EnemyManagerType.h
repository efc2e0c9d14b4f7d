#pragma once
// What drives a level's enemies, as a named vocabulary only.

namespace overmatch {

enum class EnemyManagerType : int {
    LevelBase = 0,
    TutorialBase = 1,
};

}  // namespace overmatch
