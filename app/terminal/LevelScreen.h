#pragma once
// What a player of a campaign level sees beyond the panels' texts and controls: the level's
// objective, the countdown, the wave and the enemies left, the player's health (a bar on a
// phone) and the texts of the result screen that is up. `show` prints it after the panels.
// Also whether a touch reaches the play now, for the player's actions on characters.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class World;

class LevelScreen {
public:
    // Null when no level controller is loaded.
    static std::optional<LevelScreen> Capture(World& world);

    // Why a player's touch cannot reach the play now (no level, not started, paused, a result
    // screen up), or empty when it can. The time-out leaves the running flag set behind its
    // failed screen, so the result screens are looked at as well.
    static std::string WhyPlayIsBlocked(World& world);

    std::string ToText() const;
    nlohmann::json ToJson() const;

private:
    int story_ = 0;
    int level_ = 0;
    std::string objective_;
    std::optional<std::string> time_;  // the countdown, while its bar is up
    bool hasProgress_ = false;
    int wave_ = 0;  // 1-based; past the last once every wave is cleared
    int waves_ = 0;
    int enemiesLeft_ = 0;
    int enemiesInWave_ = 0;
    std::optional<int> playerHealth_;  // whole points, rounded up while alive
    int playerMaxHealth_ = 0;
    std::optional<std::string> result_;  // "completed" or "failed"
    std::vector<std::string> resultTexts_;
};

}  // namespace overmatch
