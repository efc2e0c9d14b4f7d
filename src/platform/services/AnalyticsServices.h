#pragma once
// The analytics sink of one world, as program-run state: world.State<AnalyticsServices>().
// The host program sets `sink` before play; while it is null, reported events are accepted
// and go nowhere, as if no analytics service were attached.

#include "platform/services/AnalyticsSink.h"

#include <memory>

namespace overmatch {

struct AnalyticsServices {
    std::shared_ptr<AnalyticsSink> sink;
};

}  // namespace overmatch
