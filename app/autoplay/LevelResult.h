#pragma once
// What a campaign or survival level played by the bot came to, as the player read it off the
// screen once the result was up: the figures `autoplay --campaign` prints and a session's
// balance report gathers.

#include <nlohmann/json.hpp>

#include <string>

namespace overmatch {

struct LevelResult {
    // The result screen that came up, "completed" or "failed"; empty when none came in time.
    std::string result;
    double gameSeconds = 0;  // from the level's start to its result, or to the end of the fight
    int cash = 0;            // paid into the profile during the fight
    int healthLeft = 0;      // the player's, in whole points; 0 after a fall
    int maxHealth = 0;
    int kills = 0;
    std::string gunName;  // of the gun the player carried
    // The level as `show` gave it once the result was up, the figures above among it.
    nlohmann::json screen;
    // Why there is no result, when there is none.
    std::string problem;

    bool won() const { return result == "completed"; }
};

}  // namespace overmatch
