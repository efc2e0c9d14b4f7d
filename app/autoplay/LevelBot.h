#pragma once
// A bot playing a campaign level in the player's place, one frame at a time, with what a player
// has: it starts the level from its objective screen (Play, else Skip), fights from each cover
// (PlayerBot holding its ground, at the wave's drones, vehicles and explosives too once no
// character is in sight) and taps the cover's Move up once the waves fought from it are
// cleared. It never pauses. Each tap is the interpreter's, on a button a player could use now.

#include "bot/PlayerBot.h"

namespace overmatch {

class GameDriver;

class LevelBot {
public:
    explicit LevelBot(GameDriver& game);

    // Readies the input of the next frame; call once before each frame.
    void Act();

private:
    GameDriver& game_;
    PlayerBot bot_;
};

}  // namespace overmatch
