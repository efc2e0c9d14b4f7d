/*
 * Keeps one list of entries in the order they arrive, and only Record also writes to the file.
 * Events and advert calls are stamped with the world's current frame and time, while a landmark
 * brings its own date, so frame numbers in the list may step back.
 */
#include "session/HostAnalyticsSink.h"

#include "platform/engine/core/World.h"

namespace overmatch {

HostAnalyticsSink::HostAnalyticsSink(std::filesystem::path path, World& world)
    : file_(std::move(path), world), world_(world) {}

void HostAnalyticsSink::Record(std::string_view eventName) {
    entries_.push_back(Entry{std::string(eventName), world_.frameCount(), world_.unscaledTime()});
    file_.Record(eventName);
}

void HostAnalyticsSink::RecordAdvertCall(std::string_view call) {
    entries_.push_back(
        Entry{std::string(call), world_.frameCount(), world_.unscaledTime(), Kind::AdvertCall});
}

void HostAnalyticsSink::RecordFightLandmark(std::string_view landmark, std::uint64_t frame, double time) {
    entries_.push_back(Entry{std::string(landmark), frame, time, Kind::FightLandmark});
}

}  // namespace overmatch
