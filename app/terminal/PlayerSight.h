#pragma once
// Which enemies the player's character could hit now, as its gun's own ray would meet them:
// within the gun's range and in the open (the first collider on the line from the muzzle to
// the enemy's aim point, other than the player's own, is the enemy's). `fire` aims at the
// nearest of them, else at the nearest drone, vehicle or explosive of the running wave.

#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterHealth.h"

#include <vector>

namespace overmatch {

class Component;
class GameObject;
class Gun;

class PlayerSight {
public:
    PlayerSight(const CharacterHealth& player, const Gun& gun) : player_(player), gun_(gun) {}

    bool InSight(const CharacterHealth& enemy) const;
    // The nearest of `enemies` in sight, or null.
    CharacterHealth* Nearest(const std::vector<Ref<CharacterHealth>>& enemies) const;
    // The nearest shootable actor (see LevelActors) among `wave` that is in sight, or null.
    Component* NearestActor(const std::vector<Ref<GameObject>>& wave) const;

private:
    bool InSight(const GameObject& target, const Vec3& aim) const;

    const CharacterHealth& player_;
    const Gun& gun_;
};

}  // namespace overmatch
