#pragma once
// How a script names the characters that `shoot`, `damage` and `kill` act on:
//   player    the player's character (the one carrying the player's input)
//   enemies   every living character not on the player's side
//   allies    every living character on the player's side, other than the player
//   any other name: an object as ControlResolver names it; its character is the nearest
//   object up from it with a health, which must be in play and alive.
// A group may be empty. Characters come in tree order; a character is in play while its
// object is active in the hierarchy. Failures are CommandErrors.

#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterHealth.h"
#include "terminal/ControlResolver.h"

#include <string_view>
#include <vector>

namespace overmatch {

class World;

class CharacterResolver {
public:
    CharacterResolver(World& world, const ControlResolver& objects) : world_(world), objects_(objects) {}

    // The player's character, or null when none is in play.
    CharacterHealth* Player() const;
    CharacterHealth& RequirePlayer() const;

    std::vector<Ref<CharacterHealth>> Resolve(std::string_view name) const;

private:
    std::vector<Ref<CharacterHealth>> Side(bool allies) const;

    World& world_;
    const ControlResolver& objects_;
};

}  // namespace overmatch
