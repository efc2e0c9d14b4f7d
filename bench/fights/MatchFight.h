#pragma once
// A 5v5 team battle on the shipped match scene PvP_Desert, played as `overmatch autoplay
// --match` plays it: both teams' computer fighters fight on the move, and a bot fights in the
// player's place through the player's input. The set-up lets the start countdown run out; a
// referee keeps the fight going, so the match is never decided while it is measured.

#include "FightReferee.h"
#include "bot/PlayerBot.h"
#include "session/GameSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace overmatch {

class MemoryPreferenceStore;

class MatchFight {
public:
    explicit MatchFight(std::uint64_t seed);
    ~MatchFight();
    MatchFight(const MatchFight&) = delete;
    MatchFight& operator=(const MatchFight&) = delete;

    // Empty once the fight is on; else why it could not be set up.
    const std::string& problem() const { return problem_; }
    World& world() { return session_.world(); }
    const FightReferee& referee() const { return *referee_; }
    void Play(int frames);

private:
    bool Set();

    GameSession session_;
    std::shared_ptr<MemoryPreferenceStore> store_;
    std::optional<PlayerBot> bot_;
    FightReferee* referee_ = nullptr;
    std::string problem_;
};

}  // namespace overmatch
