#pragma once
// What one step of a session came to: what the rules allow it to have changed, and the
// figures the balance report gathers (a level's or a match's result, game time, health, kills).

#include "autoplay/StepExpectation.h"

#include <optional>

namespace overmatch {

struct StepOutcome {
    StepExpectation expected;
    std::optional<bool> won;  // a level, a survival run (always lost: only a death ends it), a match
    double gameSeconds = 0;
    int health = 0;  // the player's health when the result came
    int maxHealth = 0;
    int kills = 0;
    int attempts = 0;  // a level's tries
};

}  // namespace overmatch
