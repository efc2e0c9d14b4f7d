#pragma once
// The steps of one autoplay session, drawn from its seed: the name; the difficulty; both
// stories' levels in order, with the shops every few levels and now and then the free coins;
// the survival levels; and a team battle on every map and match size. The seed varies the
// difficulty (and whether the player changes it before a later level), what the advert
// networks have, how the viewer treats each advert, late and doubled reports, and whether a won
// level asks for the double reward.

#include "autoplay/SessionStep.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class SessionPlan {
public:
    static std::vector<SessionStep> For(std::uint64_t seed);

    // Session i's seed: session 0 plays `seed` itself, so that `--sessions 1 --seed S` replays
    // any session whose seed is S.
    static std::uint64_t SessionSeed(std::uint64_t seed, int session);

    static constexpr int kStories = 2;
    static constexpr int kLevelsPerStory = 18;
    static constexpr int kSurvivalLevels = 2;
    static constexpr int kShopEvery = 3;  // levels between visits to the shops

    // The difficulties by the profile's value, and the control of each on the difficulty screen.
    static constexpr std::array<std::string_view, 4> kDifficulties{"easy", "medium", "hard", "impossible"};
    static constexpr std::array<std::string_view, 4> kDifficultyControls{"Easy", "Medium", "Hard",
                                                                         "Impossible"};
    // "easy" .. "impossible"; a value that is none of the four in digits.
    static std::string DifficultyName(int difficulty);
};

}  // namespace overmatch
