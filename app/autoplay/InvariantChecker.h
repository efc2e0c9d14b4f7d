#pragma once
// The rules of the game a session checks after every step, each on the profile before and
// after it against what the step is allowed to change (StepExpectation):
//   cash             cash changes only by what the rules pay or charge at that step
//   reward-once      no reward is paid twice
//   reward-watched   no reward is paid for a video that was not watched as its network requires
//   level-order      no level opens out of order, and none closes again
//   purchases-kept   nothing bought is lost, and what was just bought is owned
//   difficulty       the profile's difficulty is the one the player chose last
// and two on a profile read back from its file:
//   profile-reopens  the profile reopens with exactly the values the run expects
//   restart-keeps    a restart after kill -9 loses nothing acknowledged

#include "autoplay/ProfileSnapshot.h"
#include "autoplay/StepExpectation.h"
#include "autoplay/Violation.h"

#include <optional>
#include <string_view>

namespace overmatch {

class InvariantChecker {
public:
    static std::optional<Violation> CheckStep(const ProfileSnapshot& before, const ProfileSnapshot& after,
                                              const StepExpectation& expected);
    // `invariant` is profile-reopens or restart-keeps.
    static std::optional<Violation> CheckReopened(const ProfileSnapshot& expected,
                                                  const ProfileSnapshot& found, std::string_view invariant);

    // The keys of the opened levels of each story, and the prefix of every owned item's key.
    static constexpr std::string_view kStoryOneLevels = "LevelsOfStory_One";
    static constexpr std::string_view kStoryTwoLevels = "LevelsOfStory_Two";
    static constexpr std::string_view kUnlockPrefix = "Unlock";
    static constexpr int kOwned = 3;
    // The key of the difficulty, and the one a new player's first start stores (medium).
    static constexpr std::string_view kDifficulty = "GameDifficulty";
    static constexpr int kFirstRunDifficulty = 1;
};

}  // namespace overmatch
