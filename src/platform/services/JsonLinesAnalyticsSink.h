#pragma once
// An analytics sink that appends one JSON object per event to a file,
//     {"event":"Game_Start","frame":12,"time":0.2}
// with the world's frame count and unscaled time (which, unlike game time, goes on while a
// level is paused). Each line is flushed as it is written, so a run that ends abruptly keeps
// every event reported before. A file that cannot be opened or written is logged once and
// the events are dropped; play goes on.

#include "platform/services/AnalyticsSink.h"

#include <filesystem>
#include <fstream>

namespace overmatch {

class World;

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    // Reads the frame and time from `world` and logs to its log: must not outlive it.
    JsonLinesAnalyticsSink(std::filesystem::path path, World& world);

    void Record(std::string_view eventName) override;
    bool isOpen() const { return out_.is_open() && !failed_; }

private:
    std::filesystem::path path_;
    World& world_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace overmatch
