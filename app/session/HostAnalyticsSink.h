#pragma once
// The host's analytics sink: each event goes to the JSON-lines file and is also kept, with
// its frame and unscaled time, for the `events` command, in order with the calls the game made
// on the advert networks and the fight's landmarks (which are not analytics and stay out of
// the file).

#include "platform/services/JsonLinesAnalyticsSink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace overmatch {

class World;

class HostAnalyticsSink : public AnalyticsSink {
public:
    enum class Kind { Analytics, AdvertCall, FightLandmark };
    struct Entry {
        std::string event;  // the event's name, the recorded call or the landmark
        std::uint64_t frame = 0;
        double time = 0;
        Kind kind = Kind::Analytics;
    };

    // Must not outlive `world`.
    HostAnalyticsSink(std::filesystem::path path, World& world);

    void Record(std::string_view eventName) override;
    void RecordAdvertCall(std::string_view call);
    // Dated by the one who saw it: a landmark may be noticed a frame after it happened.
    void RecordFightLandmark(std::string_view landmark, std::uint64_t frame, double time);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    JsonLinesAnalyticsSink file_;
    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace overmatch
