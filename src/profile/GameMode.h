#pragma once
// The game's modes, as a named vocabulary only: nothing stores, passes or compares it.

namespace overmatch {

enum class GameMode : int {
    LevelMode = 0,
    PvPMode = 1,
    DefendTheBaseMode = 2,
    ZombieMode = 3,
};

}  // namespace overmatch
