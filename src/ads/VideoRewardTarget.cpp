/*
 * Translates a rewarded-video type into the pair of names through which its reward is paid, by a
 * plain switch without state. The names are string literals, so the views in the result stay valid
 * for the whole run. A type without a target gives an empty result, which callers must test before
 * use.
 */
#include "ads/VideoRewardTarget.h"

namespace overmatch {

std::optional<VideoRewardTarget> VideoRewardTargetOf(RewardedVideoType type) {
    switch (type) {
        case RewardedVideoType::ForCashLevelSelect:
            return VideoRewardTarget{"LevelSelect", "YesLevelSelectReward"};
        case RewardedVideoType::ForCashMainMenu:
            return VideoRewardTarget{"MainMenu", "YesMainMenuReward"};
        case RewardedVideoType::ForCashDoubleReward:
            return VideoRewardTarget{"GameStateManager", "DoubleTheReward"};
        // Same controller as the double reward above; only the handler name tells the two payments
        // apart.
        case RewardedVideoType::FOrSkipLevel:
            return VideoRewardTarget{"GameStateManager", "SkipTheLevel"};
        case RewardedVideoType::ForCharacterSelection:
            return VideoRewardTarget{"CharacterSelection", "YesCharacterSelectionReward"};
        case RewardedVideoType::ForGearSelection:
            return VideoRewardTarget{"GearSelection", "YesGunSelectionReward"};
        case RewardedVideoType::ForPvPCharacterSelection:
            return VideoRewardTarget{"PvPCharacterSelection", "YesPvPCharacterSelectionReward"};
        case RewardedVideoType::ForPvPMainMenu:
            return VideoRewardTarget{"PvPMainMenu", "YesPvPMainMenuReward"};
        // Listed instead of a default label, so that a compiler warning about unhandled
        // enumerators can point at a newly added type.
        case RewardedVideoType::None:
        case RewardedVideoType::ForHealthKit:
            break;
    }
    return std::nullopt;
}

}  // namespace overmatch
