#pragma once
// `overmatch autoplay`: whole-game sessions played by a bot from a fresh profile, with the
// game's invariants checked after every step (app/autoplay, docs/autoplay.md); with
// `--match SCENE`, a whole team-battle match played by bots, the player's
// place included (PlayerBot, through the player's own input), and one line that sums it up:
// the winner, each team's kills, the game seconds and the wall seconds it took.
//
// It plays on a copy of the profile in memory (read from the profile file when there is one),
// so a bot's match never pays into the player's profile nor changes its side. The match size
// reaches the scene as the menus' map choice does (PvPMatchChoice).

#include "cli/HostOptions.h"
#include "profile/MatchType.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace overmatch {

struct AutoplayOptions {
    std::string scene;                   // --match; empty for whole-game sessions
    std::optional<MatchType> matchType;  // else the scene's own
    std::optional<int> side;             // the profile's side value: 1 anti-terrorists, 2 terrorists
    std::optional<int> sessions;
    std::optional<int> steps;
    std::optional<int> jobs;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> sessionDirectory;  // a session's own process
    std::optional<int> from;
};

// Exit status 0 when the match ended with a result, 1 when it did not (or could not start),
// 2 for a profile or content that cannot be found.
int RunAutoplay(const HostOptions& host, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err);

}  // namespace overmatch
