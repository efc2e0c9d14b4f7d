#pragma once
// How many a side a team battle fields, from two to five.

#include "platform/engine/reflection/FieldTraits.h"

#include <span>

namespace overmatch {

enum class MatchType : int {
    _2v2 = 0,
    _3v3 = 1,
    _4v4 = 2,
    _5v5 = 3,
};

// Content may name the size ("_4v4") as well as give its value.
inline constexpr EnumEntry<MatchType> kMatchTypeNames[] = {
    {"_2v2", MatchType::_2v2},
    {"_3v3", MatchType::_3v3},
    {"_4v4", MatchType::_4v4},
    {"_5v5", MatchType::_5v5},
};
constexpr std::span<const EnumEntry<MatchType>> EnumNameTable(MatchType) { return kMatchTypeNames; }

// Each team's size in a match of this type.
constexpr int TeamSizeOf(MatchType type) { return static_cast<int>(type) + 2; }

}  // namespace overmatch
