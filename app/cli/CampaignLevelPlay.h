#pragma once
// One campaign level played by a bot in the player's place, in a game of its own: a fresh game
// over the content pack and a profile in memory as a player who has just opened the level
// leaves it, started at the menus and played as a session plays a level (LevelStep). The
// world's random stream is seeded from the seed and the level, so one level's result never
// depends on which levels were played before it.

#include "autoplay/LevelResult.h"
#include "platform/engine/content/ContentPack.h"

#include <cstdint>
#include <memory>

namespace overmatch {

struct CampaignLevelSetup {
    int story = 1;  // 1 or 2
    int level = 1;  // 1-based within the story
    std::uint64_t seed = 0;
    int difficulty = 1;  // the profile's value: 0 easy .. 3 impossible
    int gun = 0;         // the gun shop's index of the gun the player carries
};

class CampaignLevelPlay {
public:
    CampaignLevelPlay(std::shared_ptr<const ContentPack> pack, CampaignLevelSetup setup)
        : pack_(std::move(pack)), setup_(setup) {}

    // The level's result; one that has none says why in its `problem` (it counts as not won).
    LevelResult Play() const;

    // The random stream of a level: the same seed and level always play the same.
    static std::uint64_t LevelSeed(std::uint64_t seed, int story, int level);

private:
    std::shared_ptr<const ContentPack> pack_;
    CampaignLevelSetup setup_;
};

}  // namespace overmatch
