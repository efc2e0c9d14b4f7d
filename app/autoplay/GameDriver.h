#pragma once
// One game run over a profile, driven as a player's front end drives it: every action is a
// command of the host's interpreter (a tap on a control that a touch could reach, an advert
// network's setting), and what it decides on it reads off the screen (`show` in JSON) and the
// game's state. Time passes only through the frames the commands ask for, or the frames a
// fight runs with the bot in the player's place, so a run of one seed is the same run every
// time.

#include "session/GameSession.h"
#include "terminal/CommandInterpreter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class ContentPack;
class PreferenceStore;

class GameDriver {
public:
    // Starts the first scene of the build list on the profile file, with the device's services
    // and after the `ads` settings (each the words after `ads`), so that they hold when the
    // game first starts its networks. Throws std::runtime_error when the game cannot start.
    GameDriver(std::shared_ptr<const ContentPack> pack, const std::filesystem::path& profile,
               std::uint64_t seed, const std::vector<std::string>& adverts);
    // Starts `scene` on a profile the caller holds (in memory, say), without the device's
    // services: a game of one level that leaves nothing behind. Throws std::runtime_error when
    // the game cannot start.
    GameDriver(std::shared_ptr<const ContentPack> pack, std::shared_ptr<PreferenceStore> store,
               std::uint64_t seed, const std::string& scene);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    World& world() { return session_.world(); }
    PreferenceStore& store() { return *store_; }
    // Whether the profile held nothing when the game started: a new player's first start.
    bool startedEmpty() const { return startedEmpty_; }

    // Carries out one command with its frames; throws CommandError when it cannot be done.
    std::optional<nlohmann::json> Do(std::string_view command);
    // The same, false instead of the error (a control that is not there or not usable now).
    bool Try(std::string_view command);
    // Carries out one command and leaves the frames it asks for to the caller's own frames,
    // as a real-time front end does: a tap in a fight settles in the fight's next frame, with
    // the bot's stick and look of that frame. False, having done nothing, when it cannot be done.
    bool TryInRunningFrames(std::string_view command);
    // `show` in JSON.
    nlohmann::json Show();
    // Runs frames, calling `beforeFrame` before each with the frame's game seconds, until
    // `done` or `seconds` of unscaled time have passed; false on the time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  const std::function<void(double)>& beforeFrame = {});
    bool Active(std::string_view path);
    // Lets frames pass until the object at `path` is up; false when it is not within `seconds`.
    bool AwaitActive(std::string_view path, double seconds);
    // Taps `control` (a path, or a binding name) as soon as a finger could: no full-screen
    // advert over the game, the control there and usable. The tap's frame has passed when it
    // returns true; false when the tap could not be made within `seconds` of unscaled time.
    bool TapWhenUsable(std::string_view control, double seconds);

    // The longest a finger waits for a control: a full-screen advert's whole show (its length,
    // the viewer's leave time, a late report, a load) and the control's coming up after it.
    static constexpr double kTapWait = 80;

private:
    GameDriver(std::shared_ptr<const ContentPack> pack, std::uint64_t seed);
    void Start(const std::string& scene, const std::vector<std::string>& adverts);

    GameSession session_;
    std::shared_ptr<PreferenceStore> store_;
    CommandInterpreter interpreter_;
    bool startedEmpty_ = false;
};

}  // namespace overmatch
