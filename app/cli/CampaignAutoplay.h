#pragma once
// `overmatch autoplay --campaign`: every level of a story (or of both) played by a bot in the
// player's place, each in a world of its own (CampaignLevelPlay), one summary line per level;
// and with `--table`, the levels played with several guns on every difficulty over several
// seeds, summed up per level, gun and difficulty. The levels play on threads side by side;
// what is printed depends only on the content, the seed and the options.

#include "cli/HostOptions.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace overmatch {

struct CampaignAutoplayOptions {
    std::optional<int> story;  // 1 or 2; both when unset
    std::optional<int> level;  // 1 to 18; every level of the story when unset
    int difficulty = 1;        // the profile's value: 0 easy .. 3 impossible
    bool table = false;
    int seeds = 3;  // plays of each cell of the table, with the seeds from --seed on
};

// The profile value of a difficulty's name ("easy" .. "impossible"), or nothing.
std::optional<int> ParseDifficulty(std::string_view name);

// Exit status 0 when every level played was won (the table: when it could be made), 1 when
// one was not, 2 for content that cannot be found.
int RunCampaignAutoplay(const HostOptions& host, const CampaignAutoplayOptions& options, std::ostream& out,
                        std::ostream& err);

}  // namespace overmatch
