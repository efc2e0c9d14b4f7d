#pragma once
// A fight in the first level of the shipped campaign, played as `overmatch play` plays it:
// the shipped content pack, a SQLite profile of its own in a fresh directory, the recording
// device, the analytics sink and the simulated advert networks. The player walks to the first
// cover as a player does; from there the kit's fighter brain fights for the player, through
// an eye added to the player's character, and a referee keeps the fight going.
//
// Three: the player against the first wave's two riflemen. FiveAside: the second wave joins
// at once and four riflemen come over to the player's side, ten characters in all.

#include "FightReferee.h"
#include "session/GameSession.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace overmatch {

class SqlitePreferenceStore;

class LevelFight {
public:
    enum class Size { Three, FiveAside };

    LevelFight(Size size, std::uint64_t seed);
    ~LevelFight();
    LevelFight(const LevelFight&) = delete;
    LevelFight& operator=(const LevelFight&) = delete;

    // Empty once the fight is on; else why it could not be set up.
    const std::string& problem() const { return problem_; }
    World& world() { return session_.world(); }
    const FightReferee& referee() const { return *referee_; }
    void Play(int frames) { world().Step(frames); }

private:
    bool Set(Size size);
    bool Fail(std::string problem);

    std::filesystem::path directory_;
    GameSession session_;
    std::shared_ptr<SqlitePreferenceStore> store_;
    FightReferee* referee_ = nullptr;
    std::string problem_;
};

}  // namespace overmatch
