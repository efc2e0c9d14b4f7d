#pragma once
// One campaign level played by a bot in the player's place, in a world of its own: a fresh
// game session over the content pack and a profile in memory as a player who has just opened
// the level leaves it. The bot goes the player's way through the menus (Play, the story, the
// level's button, its Play), starts the level from its objective screen, fights from each cover
// (PlayerBot holding its ground) and taps the cover's Move up once the cover's wave is cleared.
// It never pauses. The world's random stream is seeded from the seed and the level, so one
// level's result never depends on which levels were played before it.

#include "platform/engine/content/ContentPack.h"

#include <cstdint>
#include <memory>
#include <string>

namespace overmatch {

struct CampaignLevelSetup {
    int story = 1;  // 1 or 2
    int level = 1;  // 1-based within the story
    std::uint64_t seed = 0;
    int difficulty = 1;  // the profile's value: 0 easy .. 3 impossible
    int gun = 0;         // the gun shop's index of the gun the player carries
};

struct CampaignLevelResult {
    bool won = false;
    double gameSeconds = 0;  // from the level's start to its result
    int cash = 0;            // paid into the profile by the level
    int healthLeft = 0;      // the player's, in whole points; 0 after a fall
    std::string gunName;     // of the gun the player carried
    // Why the level has no result, when it has none (it counts as not won).
    std::string problem;
};

class CampaignLevelPlay {
public:
    CampaignLevelPlay(std::shared_ptr<const ContentPack> pack, CampaignLevelSetup setup)
        : pack_(std::move(pack)), setup_(setup) {}

    CampaignLevelResult Play() const;

    // Game seconds a level may take before the bot gives up on it: a level's own timer ends it
    // sooner, and one without a timer must still end.
    static constexpr double kLevelLimit = 15 * 60;
    // Game seconds the bot waits for the menus and the level's start.
    static constexpr double kStepLimit = 30;

    // The random stream of a level: the same seed and level always play the same.
    static std::uint64_t LevelSeed(std::uint64_t seed, int story, int level);

private:
    std::shared_ptr<const ContentPack> pack_;
    CampaignLevelSetup setup_;
};

}  // namespace overmatch
