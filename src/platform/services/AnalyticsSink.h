#pragma once
// Where the game's analytics events end up: an analytics service in a port, a file of JSON
// lines headlessly, memory in tests. Called on the main thread, once per reported event.

#include <string_view>

namespace overmatch {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Must not fail the caller: an event that cannot be recorded is dropped (and logged).
    virtual void Record(std::string_view eventName) = 0;
};

}  // namespace overmatch
