#pragma once
// A bot playing a campaign level in the player's place, one frame at a time, with what a player
// has: it starts the level from its objective screen (Play, else Skip), fights from each cover
// (PlayerBot holding its ground, at the wave's drones, vehicles and explosives too once no
// character is in sight) and taps the cover's Move up once the waves fought from it are
// cleared. It never pauses. Each tap is the interpreter's, on a button a player could use now.
//
// A player who has had enough of a survival run gives up: once it has `giveUpAfterKills` kills
// of the run and a new wave stands whole in front of it, it lets the controls go, standing
// where it is without firing, until the enemies end the run. A whole wave, since the player's
// health comes back faster than the last one or two of a wave take it.

#include "bot/PlayerBot.h"

#include <optional>

namespace overmatch {

class GameDriver;
class LevelProgress;

class LevelBot {
public:
    explicit LevelBot(GameDriver& game, std::optional<int> giveUpAfterKills = std::nullopt);

    // Readies the input of the next frame; call once before each frame.
    void Act();

private:
    bool GivesUp(const LevelProgress& progress);

    GameDriver& game_;
    PlayerBot bot_;
    std::optional<int> giveUpAfterKills_;
    std::optional<int> wave_;  // the running wave when last looked at
    int killsBeforeWave_ = 0;
    bool gaveUp_ = false;
};

}  // namespace overmatch
