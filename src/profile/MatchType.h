#pragma once
// How many a side a team battle fields, from two to five.

namespace overmatch {

enum class MatchType : int {
    _2v2 = 0,
    _3v3 = 1,
    _4v4 = 2,
    _5v5 = 3,
};

}  // namespace overmatch
