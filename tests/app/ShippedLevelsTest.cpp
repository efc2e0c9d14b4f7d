#include "ShippedLevels.h"

#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"
#include "profile/CatalogueServices.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace overmatch {
namespace {

constexpr int kPistol = 0;  // the gun a new player owns
constexpr int kLightMachineGun = 6;
constexpr int kEasy = 0;
constexpr int kMedium = 1;
constexpr int kHard = 2;
constexpr int kStoryOne = PlayerPrefsManager::StoryOneMap;
constexpr int kStoryTwo = PlayerPrefsManager::StoryTwoMap;

// The shipped levels as a player meets them: each wave is fought from the cover of the same
// number (the last cover holds the waves beyond), and the player moves up between them,
// firing aimed shots.
class ShippedLevelsTest : public test::ShippedLevels {
protected:
    // Plays the started level to its end; true when it is won. A fall of the player is no
    // failure of the test: the commands are refused from then on and the level is lost.
    bool FightCoverByCover() {
        EndTheCutScene();
        const LevelProgress& progress = *GameStateManager::instance(world)->currentProgressLevel.Get();
        const int covers = static_cast<int>(progress.covers.size());
        const int waves = static_cast<int>(progress.enemy.size());
        int at = -1;
        for (int wave = 0; wave < waves; ++wave) {
            const int cover = std::min(wave, covers - 1);
            if (cover != at) {
                if (at >= 0 && !Run(fmt::format("tap {}/Hud/MoveUp", CoverPath(progress, at))).empty())
                    return false;
                if (!Run(fmt::format("until {}/Hud active within 30", CoverPath(progress, cover))).empty())
                    return false;
                at = cover;
            }
            if (!Run("shoot enemies 30").empty()) return false;
        }
        return Run("until Canvas/Completed active within 10").empty();
    }

    // A level that opens with a cut scene starts with its Skip control, or Play once watched.
    void EndTheCutScene() {
        const LevelManager& level = *GameStateManager::instance(world)->currentActiveLevel.Get();
        if (!level.haveCutScene) return;
        const char* control = level.mustWatch ? "Canvas/Objective/Play" : "Canvas/Objective/Skip";
        EXPECT_EQ(Run(fmt::format("until {} active within 30", control)), "");
        EXPECT_EQ(Run(fmt::format("tap {}", control)), "");
    }

    // Reaches the first cover and clears the first wave there at once: the next wave is on.
    void ClearTheFirstWaveAtTheFirstCover() {
        const LevelProgress& progress = *GameStateManager::instance(world)->currentProgressLevel.Get();
        ASSERT_EQ(Run(fmt::format("until {}/Hud active within 30", CoverPath(progress, 0))), "");
        ASSERT_EQ(Run("kill enemies"), "");
        ASSERT_EQ(progress.index, 1);
    }

    float PlayerHealth() {
        const GameObject* player = GameStateManager::instance(world)->player.Get();
        const CharacterHealth* health = player ? player->GetComponent<CharacterHealth>() : nullptr;
        return health && !health->isDead() ? health->health : 0;
    }

    static std::string CoverPath(const LevelProgress& progress, int cover) {
        return progress.covers[static_cast<std::size_t>(cover)].Get()->gameObject().Path();
    }

    void ExpectWonAndPaid(int level, int story = kStoryOne) {
        const GameData& data = *world.State<CatalogueServices>().gameData;
        const auto& cash = story == kStoryTwo ? data.levelCash_StoryTwo : data.levelCash_StoryOne;
        EXPECT_EQ(Object("Canvas/Completed/Cash").GetComponent<Text>()->text,
                  fmt::format("Cash earned : {}", cash[static_cast<std::size_t>(level - 1)]));
        EXPECT_EQ(story == kStoryTwo ? prefs().GetLevelsOfStory_Two() : prefs().GetLevelsOfStory_One(),
                  level + 1);
    }

    // The path of the level object being played.
    std::string PlayedLevel() {
        return GameStateManager::instance(world)->currentActiveLevel.Get()->gameObject().Path();
    }
};

// Each level in a world of its own, as a player meets it: no level's random draws or leftovers
// change another's result. Each story plays level objects of its own in the same level scenes,
// and pays its own rewards.
class EveryShippedLevel : public ShippedLevelsTest,
                          public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    int story() const { return std::get<0>(GetParam()); }
    int level() const { return std::get<1>(GetParam()); }
};

TEST_P(EveryShippedLevel, IsItsStorysOwnAndIsWonWithTheStartingPistolOnMediumMovingUp) {
    Play(level(), kPistol, kMedium, story());
    EXPECT_EQ(PlayedLevel(),
              fmt::format("{}/Level_{}", story() == kStoryTwo ? "LevelsOfStoryTwo" : "Levels", level()));
    ASSERT_TRUE(FightCoverByCover()) << "the player fell with the pistol on medium";
    ExpectWonAndPaid(level(), story());
}

TEST_P(EveryShippedLevel, CanBeWonCoverByCoverWithTheLightMachineGun) {
    Play(level(), kLightMachineGun, kMedium, story());
    ASSERT_TRUE(FightCoverByCover());
    ExpectWonAndPaid(level(), story());
}

std::string LevelName(const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
    return "Level" + std::to_string(std::get<1>(param.param));
}

INSTANTIATE_TEST_SUITE_P(StoryOne, EveryShippedLevel,
                         ::testing::Combine(::testing::Values(kStoryOne),
                                            ::testing::Range(1, kLevelsPerStory + 1)),
                         LevelName);
INSTANTIATE_TEST_SUITE_P(StoryTwo, EveryShippedLevel,
                         ::testing::Combine(::testing::Values(kStoryTwo),
                                            ::testing::Range(1, kLevelsPerStory + 1)),
                         LevelName);

TEST_F(ShippedLevelsTest, ThePlayerCarriesTheSelectedGunFromTheStartAndGunZeroForOneItLacks) {
    struct Case {
        int gun;
        const char* carried;
    };
    for (const Case c : {Case{3, "Assault Rifle"}, Case{11, "Anti-Materiel Rifle"}, Case{12, "Pistol"},
                         Case{-1, "Pistol"}}) {
        SCOPED_TRACE(c.gun);
        world.log().Clear();
        Play(1, c.gun);
        const GameObject* player = GameStateManager::instance(world)->player.Get();
        ASSERT_NE(player, nullptr);
        const Gun* gun = player->GetComponentInChildren<Gun>();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->weaponName, c.carried);
        const bool lacked = std::string(c.carried) == "Pistol";
        EXPECT_EQ(world.log().Contains(fmt::format("has no gun {}", c.gun)), lacked);
        EXPECT_EQ(prefs().GetCurrentlySelectedGun(), c.gun) << "the choice stays stored";
    }
}

// Staying at the first cover is no safe place from which to pick the later waves off: the
// wave that starts when the first is cleared opens fire on the player there.
TEST_F(ShippedLevelsTest, AtTheFirstCoverTheNextWaveFiresOnThePlayerAsSoonAsItStarts) {
    for (int story : {kStoryOne, kStoryTwo})
        for (int level = 1; level <= kLevelsPerStory; ++level) {
            SCOPED_TRACE(fmt::format("story {}, level {}", story, level));
            Play(level, kPistol, kMedium, story);
            EndTheCutScene();
            ClearTheFirstWaveAtTheFirstCover();
            // Health only rises between hits: a fall between two looks is a hit taken.
            bool hit = false;
            float last = PlayerHealth();
            for (int look = 0; look < 30 && !hit; ++look) {
                ASSERT_EQ(Run("wait 0.5"), "");
                hit = PlayerHealth() < last;
                last = PlayerHealth();
            }
            EXPECT_TRUE(hit) << "wave 2 held its fire for 15 s";
        }
}

// A level laid out over several covers is not won from the first: a wall near each later
// wave hides one of its enemies from there, and the wave is only cleared from further up.
TEST_F(ShippedLevelsTest, ALevelOfSeveralCoversIsNotWonFromTheFirstCover) {
    for (int story : {kStoryOne, kStoryTwo})
        for (int level = 1; level <= kLevelsPerStory; ++level) {
            Play(level, kLightMachineGun, kMedium, story);
            const LevelProgress& progress = *GameStateManager::instance(world)->currentProgressLevel.Get();
            if (progress.covers.size() < 2) continue;
            SCOPED_TRACE(fmt::format("story {}, level {}", story, level));
            EndTheCutScene();
            ASSERT_EQ(Run(fmt::format("until {}/Hud active within 30", CoverPath(progress, 0))), "");
            for (std::size_t wave = 0; wave < progress.enemy.size(); ++wave) {
                if (!Run("shoot enemies 30").empty()) break;
            }
            EXPECT_EQ(progress.index, 1);
            EXPECT_FALSE(progress.currentActiveEnemies.empty());
            EXPECT_FALSE(Active("Canvas/Completed"));
        }
}

// Health left at the end of a few levels with the pistol, a fall counting as none: the easier
// the setting, the more.
TEST_F(ShippedLevelsTest, TheEasierTheSettingTheMoreHealthThePlayerKeeps) {
    float left[3] = {};
    for (int difficulty : {kEasy, kMedium, kHard}) {
        for (int level : {1, 7, 13, 18}) {
            SCOPED_TRACE(fmt::format("level {}, difficulty {}", level, difficulty));
            Play(level, kPistol, difficulty);
            FightCoverByCover();
            left[difficulty] += PlayerHealth();
        }
    }
    EXPECT_GT(left[kEasy], left[kMedium] + 100) << "easy " << left[kEasy] << ", medium " << left[kMedium];
    EXPECT_GT(left[kMedium], left[kHard] + 100) << "medium " << left[kMedium] << ", hard " << left[kHard];
}

}  // namespace
}  // namespace overmatch
