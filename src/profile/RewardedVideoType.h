#pragma once
// Which screen asked for the rewarded video that is playing; the advert manager dispatches
// the reward by it. Values are passed between screens and the manager, so they are fixed.

namespace overmatch {

enum class RewardedVideoType : int {
    None = 0,
    ForCashLevelSelect = 1,
    ForCashMainMenu = 2,
    ForCashDoubleReward = 3,
    FOrSkipLevel = 4,
    ForCharacterSelection = 5,
    ForGearSelection = 6,
    ForHealthKit = 7,
    ForPvPCharacterSelection = 8,
    ForPvPMainMenu = 9,
};

}  // namespace overmatch
