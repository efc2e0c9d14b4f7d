/*
 * Appends each event as a line of JSON stamped with the world's frame count and unscaled time. The
 * first failure to open or write sets a flag that makes later events return early, which is why
 * the error is logged once.
 */
#include "platform/services/JsonLinesAnalyticsSink.h"

#include "platform/engine/core/World.h"

#include <nlohmann/json.hpp>

namespace overmatch {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path path, World& world)
    : path_(std::move(path)), world_(world), out_(path_, std::ios::app | std::ios::binary) {
    if (!out_) {
        failed_ = true;
        world_.log().Error("analytics: cannot open {} for appending; events will not be written",
                           path_.string());
    }
}

void JsonLinesAnalyticsSink::Record(std::string_view eventName) {
    if (failed_) return;
    const nlohmann::json line{
        {"event", eventName}, {"frame", world_.frameCount()}, {"time", world_.unscaledTime()}};
    // Replacing bytes that are not UTF-8 keeps an odd name from throwing out of the writer.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing before the check brings a buffered write error to light in this call, not at some
    // later event.
    out_.flush();
    if (!out_) {
        failed_ = true;
        world_.log().Error("analytics: cannot write to {}; further events will not be written",
                           path_.string());
    }
}

}  // namespace overmatch
