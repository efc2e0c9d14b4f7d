#pragma once
// Which screen asked for the rewarded video that is playing; the advert manager dispatches
// the reward by it. Values are passed between screens and the manager, so they are fixed.

#include "platform/engine/reflection/FieldTraits.h"

#include <span>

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

// Named where it is shown (the advert manager's live state) and may be named in content.
inline constexpr EnumEntry<RewardedVideoType> kRewardedVideoTypeNames[] = {
    {"None", RewardedVideoType::None},
    {"ForCashLevelSelect", RewardedVideoType::ForCashLevelSelect},
    {"ForCashMainMenu", RewardedVideoType::ForCashMainMenu},
    {"ForCashDoubleReward", RewardedVideoType::ForCashDoubleReward},
    {"FOrSkipLevel", RewardedVideoType::FOrSkipLevel},
    {"ForCharacterSelection", RewardedVideoType::ForCharacterSelection},
    {"ForGearSelection", RewardedVideoType::ForGearSelection},
    {"ForHealthKit", RewardedVideoType::ForHealthKit},
    {"ForPvPCharacterSelection", RewardedVideoType::ForPvPCharacterSelection},
    {"ForPvPMainMenu", RewardedVideoType::ForPvPMainMenu},
};
constexpr std::span<const EnumEntry<RewardedVideoType>> EnumNameTable(RewardedVideoType) {
    return kRewardedVideoTypeNames;
}

}  // namespace overmatch
