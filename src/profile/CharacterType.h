#pragma once
// The two sides of team battle as the battle classes number them. Not the profile's side
// numbering (1 = anti-terrorists, 2 = terrorists): convert explicitly between the two.

namespace overmatch {

enum class CharacterType : int {
    Terrorists = 0,
    AntiTerrorists = 1,
};

}  // namespace overmatch
