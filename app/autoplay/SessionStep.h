#pragma once
// One step of an autoplay session: what the player sets out to do from the home screen, and
// how the advert networks and the viewer behave meanwhile. A session's steps are fixed by its
// seed before it starts (SessionPlan), so a restart replays exactly the steps that were not
// acknowledged yet.

#include <cstdint>
#include <string>
#include <vector>

namespace overmatch {

struct SessionStep {
    enum class Kind { Name, FreeCoins, Level, Survival, Shop, Battle, Difficulty };

    Kind kind = Kind::Name;
    int story = 0;                       // Level: 1 or 2
    int level = 0;                       // Level: 1..18; Survival: 1, 2
    std::string map{};                   // Battle: the map's panel, "Desert"
    std::string matchSize{};             // Battle: "2v2".."5v5"
    std::string name{};                  // Name: what the player types
    int difficulty = 0;                  // Difficulty: what the player chooses, 0 easy .. 3 impossible
    std::uint64_t seed = 0;              // the world's seed for this step
    std::vector<std::string> adverts{};  // `ads` settings, each the words after `ads`
    bool doubleReward = false;           // a won level asks for the double-reward video
    std::string viewer = "watch";        // watch, skip, close or vanish: how the viewer leaves adverts
    double lateSeconds = 0;              // how late the networks' callbacks come

    // "story 1 level 3", "team battle Desert 2v2", "the difficulty hard".
    std::string Describe() const;
};

}  // namespace overmatch
