#pragma once
// Kinds of explosive, as a named vocabulary only.

namespace overmatch {

enum class ExplosiveType : int {
    Barrel = 0,
    Mine = 1,
};

}  // namespace overmatch
