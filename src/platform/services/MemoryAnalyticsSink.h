#pragma once
// An analytics sink that keeps the event names in memory, in the order they were recorded;
// for tests and for the host's `events` listing.

#include "platform/services/AnalyticsSink.h"

#include <string>
#include <vector>

namespace overmatch {

class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void Record(std::string_view eventName) override { events_.emplace_back(eventName); }
    const std::vector<std::string>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

}  // namespace overmatch
