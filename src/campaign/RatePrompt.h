#pragma once
// The prompt to rate the game that a result screen may bring up: shown at every `every`-th
// result counted by the caller's counter, until the player has rated (the profile's RateGame
// on). The counter moves on whether the prompt shows or not. The level and match controllers
// each keep their own counter.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

namespace overmatch {

class World;

struct RatePrompt {
    static void Offer(World& world, int& counter, int every, const Ref<GameObject>& screen);
};

}  // namespace overmatch
