#pragma once
// One game run over a session's profile, driven as a player's front end drives it: every action
// is a command of the host's interpreter (a tap on a control that a touch could reach, an
// advert network's setting), and what it decides on it reads off the screen (`show` in JSON).
// Time passes only through the frames the commands ask for, or the frames a fight runs with the
// bot in the player's place, so a run of one seed is the same run every time.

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

namespace overmatch {

class ContentPack;
class SqlitePreferenceStore;

class GameDriver {
public:
    // Starts the first scene of the build list on the profile file, after the `ads` settings
    // (each the words after `ads`), so that they hold when the game first starts its networks.
    // Throws std::runtime_error when the game cannot start.
    GameDriver(std::shared_ptr<const ContentPack> pack, const std::filesystem::path& profile,
               std::uint64_t seed, const std::vector<std::string>& adverts);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    World& world() { return session_.world(); }
    SqlitePreferenceStore& store() { return *store_; }
    // Whether the profile held nothing when the game started: a new player's first start.
    bool startedEmpty() const { return startedEmpty_; }

    // Carries out one command with its frames; throws CommandError when it cannot be done.
    std::optional<nlohmann::json> Do(std::string_view command);
    // The same, false instead of the error (a control that is not there or not usable now).
    bool Try(std::string_view command);
    // `show` in JSON.
    nlohmann::json Show();
    // Runs frames, calling `beforeFrame` before each with the frame's game seconds, until
    // `done` or `seconds` of unscaled time have passed; false on the time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds,
                  const std::function<void(double)>& beforeFrame = {});
    bool Active(std::string_view path);

private:
    GameSession session_;
    std::shared_ptr<SqlitePreferenceStore> store_;
    CommandInterpreter interpreter_;
    bool startedEmpty_ = false;
};

}  // namespace overmatch
