#pragma once
// How a level's enemies come and when the level ends. It is the mode nested in the level's
// progress keeper (which names it LevelProgress::GameMode); a distinct type from the top-level
// GameMode, which nothing reads.

namespace overmatch {

enum class LevelProgressGameMode : int {
    NormalMode = 0,
    SurvivalMode = 1,
};

}  // namespace overmatch
