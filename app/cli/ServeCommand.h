#pragma once
// `overmatch serve`: the game in a web browser on this machine. It opens the game session as
// `play` does, runs its frame loop in real time and serves the page and the JSON API on
// 127.0.0.1 until SIGINT or SIGTERM, then leaves the profile as `play` leaves it.

#include "cli/HostOptions.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace overmatch {

struct ServeOptions {
    int port = 8080;                           // 0: a free port
    std::optional<std::filesystem::path> web;  // the page's directory; else the one found nearby
};

int RunServe(const HostOptions& host, const ServeOptions& serve, std::ostream& out, std::ostream& err);

}  // namespace overmatch
