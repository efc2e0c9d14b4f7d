#pragma once
// `overmatch play`: builds a game session over the content pack, the profile file and the
// events file, starts it at the start scene and runs commands from a script, from standard
// input, or from a person at the terminal.

#include "cli/HostOptions.h"
#include "profile/MatchType.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace overmatch {

class TerminalStream;

struct PlayOptions {
    bool fresh = false;                           // erase the profile before play
    std::optional<std::string> scene;             // start here instead of the first scene
    std::optional<std::filesystem::path> script;  // else standard input
    double frameRate = 60;                        // frames per second of unscaled time
    std::optional<std::filesystem::path> events;  // else events.jsonl beside the profile
    std::optional<MatchType> matchType;           // the size a match scene plays, as a map choice sets it
};

// `interactive`: `in` is a terminal and no script was named. A person there (unless the
// answers are JSON) gets line editing and colour when `out` is a terminal too.
int RunPlay(const HostOptions& host, const PlayOptions& play, std::istream& in, bool interactive,
            TerminalStream& out, std::ostream& err);

}  // namespace overmatch
