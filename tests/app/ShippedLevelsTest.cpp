#include "ShippedLevels.h"

#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/Text.h"
#include "profile/CatalogueServices.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

constexpr int kLightMachineGun = 6;

// The shipped levels as a player meets them: each wave is fought from the cover of the same
// number (the last cover holds the waves beyond), and the player moves up between them.
class ShippedLevelsTest : public testing::ShippedLevels {
protected:
    void WinCoverByCover() {
        GameStateManager& controller = *GameStateManager::instance(world);
        const LevelManager& level = *controller.currentActiveLevel.Get();
        if (level.haveCutScene) {
            const char* control = level.mustWatch ? "Canvas/Objective/Play" : "Canvas/Objective/Skip";
            ASSERT_EQ(Run(fmt::format("until {} active within 30", control)), "");
            ASSERT_EQ(Run(fmt::format("tap {}", control)), "");
        }
        const LevelProgress& progress = *controller.currentProgressLevel.Get();
        const int covers = static_cast<int>(progress.covers.size());
        const int waves = static_cast<int>(progress.enemy.size());
        int at = -1;
        for (int wave = 0; wave < waves; ++wave) {
            const int cover = std::min(wave, covers - 1);
            if (cover != at) {
                if (at >= 0) {
                    ASSERT_EQ(Run(fmt::format("tap {}/Hud/MoveUp", CoverPath(progress, at))), "");
                }
                ASSERT_EQ(Run(fmt::format("until {}/Hud active within 30", CoverPath(progress, cover))), "");
                at = cover;
            }
            ASSERT_EQ(Run("shoot enemies 30"), "") << "wave " << wave + 1;
        }
        ASSERT_EQ(Run("until Canvas/Completed active within 10"), "");
    }

    static std::string CoverPath(const LevelProgress& progress, int cover) {
        return progress.covers[static_cast<std::size_t>(cover)].Get()->gameObject().Path();
    }
};

TEST_F(ShippedLevelsTest, EveryLevelOfStoryOneCanBeWonCoverByCoverWithTheLightMachineGun) {
    const GameData& data = *world.State<CatalogueServices>().gameData;
    for (int level = 1; level <= kLevelsPerStory; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Play(level, kLightMachineGun);
        WinCoverByCover();
        EXPECT_EQ(
            Object("Canvas/Completed/Cash").GetComponent<Text>()->text,
            fmt::format("Cash earned : {}", data.levelCash_StoryOne[static_cast<std::size_t>(level - 1)]));
        EXPECT_EQ(prefs().GetLevelsOfStory_One(), level + 1);
    }
}

}  // namespace
}  // namespace overmatch
