#pragma once
// What a player of a campaign level sees beyond the panels' texts and controls: the level's
// objective, the countdown, the wave and the enemies left, each living enemy of the wave (its
// health, how far it is, whether it sees the player), the player's health (a bar on a phone)
// and gun, and the texts of the result screen that is up, with the level's kills, time and
// accuracy and, on the failed screen, why it was lost; the live drones, vehicles and
// explosives with their health. `show` prints it after the panels.
// Also whether a touch reaches the play now, for the player's actions on characters.

#include "terminal/LevelActors.h"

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
    bool survival_ = false;  // waves spawned round the covers until the player dies
    int wave_ = 0;           // 1-based; past the last once every wave is cleared
    int waves_ = 0;
    int enemiesLeft_ = 0;
    int enemiesInWave_ = 0;
    std::optional<int> playerHealth_;  // whole points, rounded up while alive
    int playerMaxHealth_ = 0;
    struct Enemy {
        std::string path;
        std::string name;
        int health = 0;  // whole points, rounded up
        int maximumHealth = 0;
        double distance = 0;  // metres from the player's character
        bool seesPlayer = false;
    };
    std::vector<Enemy> enemies_;
    std::vector<LevelActor> actors_;  // live drones, vehicles and explosives
    bool waveHasActors_ = false;      // a live drone, vehicle or explosive is in the running wave
    struct GunState {
        std::string name;
        int ammo = 0;
        int clipSize = 0;
        bool reloading = false;
        bool drawn = false;
    };
    std::optional<GunState> gun_;
    bool canFire_ = false;               // a touch reaches the play and the gun is drawn
    std::optional<std::string> result_;  // "completed" or "failed"
    std::vector<std::string> resultTexts_;
    std::string lostBecause_;  // on the failed screen
    int kills_ = 0;
    std::optional<double> playTime_;  // game seconds from play's start to the result
    int shots_ = 0;
    int hits_ = 0;
};

}  // namespace overmatch
