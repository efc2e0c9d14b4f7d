#pragma once
// A campaign level played by the bot in the player's place, the one way both `autoplay
// --campaign` and a whole-game session play one: from the home screen through the menus'
// controls to the level (Play, the story, the level's button, its Play), the fight with
// LevelBot frame by frame until a result screen is up (or the time limit, or the scene left),
// and the result as the screen shows it. Every action is a command of the driver's
// interpreter; the game's state is only read.
//
// What cannot go on (a control that never comes, a level that never starts, the level's scene
// left) throws std::runtime_error with what was awaited.

#include "autoplay/LevelResult.h"

#include <optional>
#include <string>

namespace overmatch {

class GameDriver;

class LevelStep {
public:
    explicit LevelStep(GameDriver& game) : game_(game) {}

    // From the home screen to the level selection with `story`'s levels on show: its Play,
    // and the story chosen there, whichever the selection opened on.
    void ToLevels(int story);
    // From the home screen into level `level` of `story` and through its fight.
    LevelResult Play(int story, int level);
    // Waits for the level to start (after the menus, or in a scene of its own after Retry), then
    // fights until a result screen is up or `limit` game seconds have passed. With
    // `giveUpAfterKills` the bot gives up once it has them (LevelBot), as a player ends a
    // survival run.
    LevelResult Fight(double limit = kLevelLimit, std::optional<int> giveUpAfterKills = std::nullopt);

    // Game seconds a level may take before the bot gives up on it: a level's own timer ends it
    // sooner, and one without a timer must still end.
    static constexpr double kLevelLimit = 15 * 60;
    // Unscaled seconds the bot waits for the level to start once its Play is tapped.
    static constexpr double kStartWait = 30;

private:
    void Tap(const std::string& control);

    GameDriver& game_;
};

}  // namespace overmatch
