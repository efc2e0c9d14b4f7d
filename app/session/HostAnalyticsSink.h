#pragma once
// The host's analytics sink: each event goes to the JSON-lines file and is also kept, with
// its frame and unscaled time, for the `events` command, in order with the calls the game made
// on the advert networks (which are not analytics and stay out of the file).

#include "platform/services/JsonLinesAnalyticsSink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace overmatch {

class World;

class HostAnalyticsSink : public AnalyticsSink {
public:
    struct Entry {
        std::string event;
        std::uint64_t frame = 0;
        double time = 0;
        bool advertCall = false;  // `event` is then the recorded call
    };

    // Must not outlive `world`.
    HostAnalyticsSink(std::filesystem::path path, World& world);

    void Record(std::string_view eventName) override;
    void RecordAdvertCall(std::string_view call);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    JsonLinesAnalyticsSink file_;
    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace overmatch
