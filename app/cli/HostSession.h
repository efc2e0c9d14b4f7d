#pragma once
// The game session that a front end of the host program plays on the player's files: the log
// beside the profile, the content pack, the profile store (refused when it cannot be read, so
// that no first run is written over a player's progress), its commits deferred to the end of
// each frame, and the services. `play` and `serve` both open theirs this way and leave it the
// same way, so that the profile is kept alike whichever front end ran the game.

#include "cli/HostOptions.h"
#include "session/GameSession.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace overmatch {

class SqlitePreferenceStore;

class HostSession {
public:
    struct Request {
        std::filesystem::path profile;
        std::filesystem::path content;
        double frameRate = 60;
        bool fresh = false;                           // erase the profile first
        std::optional<std::string> scene;             // else the first of the build list
        std::optional<std::filesystem::path> events;  // else events.jsonl beside the profile
    };

    // Null, with the problem told on `err` and the exit status in `status`, when the session
    // cannot be played.
    static std::unique_ptr<HostSession> Open(const HostOptions& host, const Request& request,
                                             std::ostream& err, int& status);

    GameSession& session() { return session_; }
    World& world() { return session_.world(); }
    SqlitePreferenceStore& store() { return *store_; }
    // The scene the game starts at.
    const std::string& scene() const { return scene_; }

    // Flushes what the game stored and returns `code`, or a failure when the file did not keep
    // everything (said on `err`). Every way out after Open goes through here.
    int Leave(int code, std::ostream& err);

private:
    HostSession(const GameSession::Settings& settings, std::filesystem::path profile)
        : session_(settings), profile_(std::move(profile)) {}

    GameSession session_;
    std::filesystem::path profile_;
    std::shared_ptr<SqlitePreferenceStore> store_;
    std::string scene_;
};

}  // namespace overmatch
