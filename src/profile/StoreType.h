#pragma once
// Where a store is opened from, as a named vocabulary only.

namespace overmatch {

enum class StoreType : int {
    Menu = 0,
    Gameplay = 1,
};

}  // namespace overmatch
