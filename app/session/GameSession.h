#pragma once
// One running game: a world that knows every kind the game's content may name, the content
// pack installed in it, the profile store, the recording device, the analytics sink and the
// simulated advert networks. Every front end builds its game this way (`play` at a terminal,
// the interpreter's fuzz target, the tests that play the shipped content); they differ only in how
// commands reach the game and who lets time pass.
//
// It is built in steps, in this order, because a front end reports the problems of each step
// in its own words before it takes the next: construct, InstallContent, UseProfile,
// InstallServices, Start. A step may be left out: a test without services plays on.

#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/reflection/ContentContext.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace overmatch {

class ContentPack;
class HostAnalyticsSink;
class PreferenceStore;
class RecordingDevice;
class SimulatedAds;

class GameSession {
public:
    struct Settings {
        std::uint64_t seed = 0;
        double frameDuration = 1.0 / 60;  // unscaled seconds of one frame
        // Where the log's lines go besides the world's own list; null keeps them there only.
        std::shared_ptr<spdlog::logger> logOutput = nullptr;
    };

    explicit GameSession(const Settings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    World& world() { return world_; }
    const KindRegistry& kinds() const { return kinds_; }

    // Opens the pack in `directory` and installs its templates, build list and catalogue;
    // false, with every problem in `errors`, when it cannot be played.
    bool InstallContent(const std::filesystem::path& directory, std::vector<ContentError>& errors);
    // The same for a pack opened already, which many sessions may share.
    bool InstallContent(std::shared_ptr<const ContentPack> pack, std::vector<ContentError>& errors);
    // Null until a pack has been opened.
    const ContentPack* pack() const { return pack_.get(); }

    // The profile that the game reads and writes from now on; it is flushed at the end of every
    // frame (ProfileFrameCommit), so a store that defers its commits makes each frame's one.
    void UseProfile(std::shared_ptr<PreferenceStore> store);
    PreferenceStore* profile() const { return profile_.get(); }

    // The recording device, an analytics sink that writes the events to `eventsFile`, and the
    // simulated advert networks, whose calls the sink lists among the events.
    void InstallServices(const std::filesystem::path& eventsFile);
    // Null before InstallServices.
    RecordingDevice* device() const { return device_; }
    HostAnalyticsSink* events() const { return events_.get(); }
    SimulatedAds* adverts() const { return adverts_; }

    // Loads `scene` at once and runs its first frame, so that the first screen a player sees is
    // up. False when the scene does not load; the log says why.
    bool Start(const std::string& scene);

private:
    // The world's scenes are built with these kinds, so they outlive it.
    KindRegistry kinds_;
    std::shared_ptr<const ContentPack> pack_;
    World world_;
    std::shared_ptr<PreferenceStore> profile_;
    std::shared_ptr<HostAnalyticsSink> events_;
    RecordingDevice* device_ = nullptr;
    SimulatedAds* adverts_ = nullptr;
};

}  // namespace overmatch
