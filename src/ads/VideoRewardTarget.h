#pragma once
// Which screen controller a watched rewarded video pays, by the video's RewardedVideoType:
// the controller's kind name and the bindable handler that grants the reward. The advert
// manager reaches the screens only through these names and the kinds' reflected handlers,
// so it depends on no screen; a screen that offers videos declares its handler under the
// name listed here.

#include "profile/RewardedVideoType.h"

#include <optional>
#include <string_view>

namespace overmatch {

struct VideoRewardTarget {
    std::string_view kindName;
    std::string_view handlerName;
};

// The target for `type`; empty for None, ForHealthKit (no screen asks with it) and any value
// outside the enumeration.
std::optional<VideoRewardTarget> VideoRewardTargetOf(RewardedVideoType type);

}  // namespace overmatch
