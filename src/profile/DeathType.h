#pragma once
// How a character's death is shown, as a named vocabulary only.

namespace overmatch {

enum class DeathType : int {
    Animation = 0,
    Ragdoll = 1,
};

}  // namespace overmatch
