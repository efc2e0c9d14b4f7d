#pragma once
// Which enemies the player's character could hit now, as its gun's own ray would meet them:
// within the gun's range and in the open (the first collider on the line from the muzzle to
// the enemy's aim point, other than the player's own, is the enemy's). `fire` aims at the
// nearest of them.

#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterHealth.h"

#include <vector>

namespace overmatch {

class Gun;

class PlayerSight {
public:
    PlayerSight(const CharacterHealth& player, const Gun& gun) : player_(player), gun_(gun) {}

    bool InSight(const CharacterHealth& enemy) const;
    // The nearest of `enemies` in sight, or null.
    CharacterHealth* Nearest(const std::vector<Ref<CharacterHealth>>& enemies) const;

private:
    const CharacterHealth& player_;
    const Gun& gun_;
};

}  // namespace overmatch
