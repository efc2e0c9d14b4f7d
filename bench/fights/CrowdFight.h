#pragma once
// A crowd of the kit's AI fighters, the shipped content's riflemen, in one scene: two sides
// of equal size face each other across open ground, each in a block on a square-ish grid
// 3 m apart, with a low wall in front of every other column of each front row. The fighters'
// brains are enabled at seeded moments over the first second, so that their guns, which fire
// once a second, do not all fire in the same frame. A referee keeps the fight going.

#include "FightReferee.h"
#include "session/GameSession.h"

#include <cstdint>
#include <memory>
#include <string>

namespace overmatch {

class MemoryPreferenceStore;

class CrowdFight {
public:
    CrowdFight(int fighters, std::uint64_t seed);
    ~CrowdFight();
    CrowdFight(const CrowdFight&) = delete;
    CrowdFight& operator=(const CrowdFight&) = delete;

    // Empty once the fight is on; else why it could not be set up.
    const std::string& problem() const { return problem_; }
    World& world() { return session_.world(); }
    const FightReferee& referee() const { return *referee_; }
    void Play(int frames) { world().Step(frames); }

private:
    bool Set(int fighters);

    GameSession session_;
    std::shared_ptr<MemoryPreferenceStore> store_;
    FightReferee* referee_ = nullptr;
    std::string problem_;
};

}  // namespace overmatch
