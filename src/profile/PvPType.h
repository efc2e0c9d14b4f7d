#pragma once
// Team-battle sizes, as a named vocabulary only. The profile key "PvPType" holds a side,
// not one of these.

namespace overmatch {

enum class PvPType : int {
    mode3v3 = 0,
    mode4v4 = 1,
    mode5v5 = 2,
};

}  // namespace overmatch
