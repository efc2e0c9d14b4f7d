#pragma once
// The two sides of team battle as the battle classes number them. Not the profile's side
// numbering (1 = anti-terrorists, 2 = terrorists): convert explicitly between the two.

#include "platform/engine/reflection/FieldTraits.h"

#include <span>

namespace overmatch {

enum class CharacterType : int {
    Terrorists = 0,
    AntiTerrorists = 1,
};

inline constexpr EnumEntry<CharacterType> kCharacterTypeNames[] = {
    {"Terrorists", CharacterType::Terrorists},
    {"AntiTerrorists", CharacterType::AntiTerrorists},
};
constexpr std::span<const EnumEntry<CharacterType>> EnumNameTable(CharacterType) {
    return kCharacterTypeNames;
}

}  // namespace overmatch
