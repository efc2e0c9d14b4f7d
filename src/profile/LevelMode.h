#pragma once
// Timed or unlimited play, as a named vocabulary only: a level's time limit is its own flag.

namespace overmatch {

enum class LevelMode : int {
    Timed = 0,
    Unlimited = 1,
};

}  // namespace overmatch
