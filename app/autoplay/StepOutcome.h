#pragma once
// What one step of a session came to: what the rules allow it to have changed, and the
// figures the balance report gathers (a level's or a match's result, game time, health, kills).

#include "autoplay/StepExpectation.h"

#include <optional>

namespace overmatch {

struct StepOutcome {
    StepExpectation expected;
    std::optional<bool> won;  // a level, a survival run (never won: it has no end but a death), a match
    double gameSeconds = 0;
    int health = 0;  // the player's health when the result came
    int maxHealth = 0;
    int kills = 0;          // a level's, or in a match the player's team's
    int opposingKills = 0;  // a match's opposing team's
    int attempts = 0;       // a level's tries
};

}  // namespace overmatch
