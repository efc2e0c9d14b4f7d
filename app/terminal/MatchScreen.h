#pragma once
// What a player of a team-battle match sees beyond the panels' texts and controls: the match's
// size, side and kill target, the start countdown, both teams' kill counts, the player's
// health, every combatant in play (its team, side number, health and whether it is fighting)
// and the texts of the result screen that is up. `show` prints it after the panels. Also
// whether a touch reaches the play now, for the player's actions.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class World;

class MatchScreen {
public:
    // Null when no match controller is loaded.
    static std::optional<MatchScreen> Capture(World& world);

    // Why a player's touch cannot reach the match now (the countdown, paused, a result screen
    // up), or empty when it can; nullopt when no match is loaded.
    static std::optional<std::string> WhyPlayIsBlocked(World& world);

    std::string ToText() const;
    nlohmann::json ToJson() const;

private:
    std::string matchType_;
    std::string side_;  // the player's: "anti-terrorists" or "terrorists"
    int killTarget_ = 0;
    std::optional<std::string> countdown_;  // while it shows
    bool running_ = false;
    int playerTeamKills_ = 0;
    int enemyTeamKills_ = 0;
    std::optional<int> playerHealth_;  // whole points, rounded up while alive
    int playerMaxHealth_ = 0;
    struct Combatant {
        std::string path;
        std::string name;
        std::string team;  // "player", "teammate", "opponent" or "none"
        int side = 0;
        int health = 0;
        int maximumHealth = 0;
        bool fighting = false;
    };
    std::vector<Combatant> combatants_;
    std::optional<std::string> result_;  // "victory" or "defeat"
    std::vector<std::string> resultTexts_;
};

}  // namespace overmatch
