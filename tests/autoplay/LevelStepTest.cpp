// A campaign level played the one way autoplay plays it, on the shipped content over a profile in
// memory: from the home screen through the menus' taps to the result as the screen shows it,
// a level lost to its timer fought again after Retry in its new scene, and a fight that cannot
// go on or runs out of time saying so. And the driver's taps that this rests on: one in a
// fight lets no frame pass by itself, one awaited is made once the control is usable.

#include "autoplay/GameDriver.h"
#include "autoplay/LevelStep.h"
#include "autoplay/ShortFirstLevelPack.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/TempDirectory.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace overmatch {
namespace {

using ::testing::HasSubstr;

std::shared_ptr<const ContentPack> OpenPack(const std::filesystem::path& directory) {
    std::vector<ContentError> errors;
    auto pack = ContentPack::Open(directory, errors);
    EXPECT_TRUE(pack) << (errors.empty() ? "" : errors.front().ToString());
    return pack ? std::make_shared<const ContentPack>(std::move(*pack)) : nullptr;
}

const std::shared_ptr<const ContentPack>& ShippedPack() {
    static const std::shared_ptr<const ContentPack> pack = OpenPack(OVERMATCH_SOURCE_DIR "/content");
    return pack;
}

// A profile of a player at the home screen who has opened `level` of each story, medium
// difficulty, the starting pistol.
std::shared_ptr<MemoryPreferenceStore> PlayerUpTo(int level) {
    auto store = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefsManager prefs(*store);
    prefs.SetFirstRun(PlayerPrefsManager::FlagOn);
    prefs.SetIsGDPRSet(PlayerPrefsManager::FlagOn);
    prefs.SetPlayerName("Bot");
    prefs.SetIsPlayerNameSet(PlayerPrefsManager::FlagOn);
    prefs.SetLevelsOfStory_One(level);
    prefs.SetLevelsOfStory_Two(level);
    prefs.SetUnlockGun(0, PlayerPrefsManager::FlagOn);
    prefs.SetCurrentlySelectedGun(0);
    prefs.SetUnlockAntiTerroristCharacter(0, PlayerPrefsManager::FlagOn);
    prefs.SetGameDifficulty(1);
    prefs.SetEnergy(100);
    prefs.SetSensitivity(1.3f);
    prefs.SetFAR(60);
    return store;
}

int EnemiesOfTheLevel(World& world) {
    const LevelProgress* progress = GameStateManager::instance(world)->currentProgressLevel.Get();
    int enemies = 0;
    for (const auto& wave : progress->enemy) enemies += static_cast<int>(wave.enemyWave.size());
    return enemies;
}

TEST(LevelStep, GoesFromTheHomeScreenToTheResultOfEitherStorysLevel) {
    for (const int story : {1, 2}) {
        SCOPED_TRACE(fmt::format("story {}", story));
        auto store = PlayerUpTo(1);
        GameDriver game(ShippedPack(), store, 4, "Menus");
        const LevelResult result = LevelStep(game).Play(story, 1);
        ASSERT_EQ(result.problem, "");
        EXPECT_EQ(result.result, "completed");
        EXPECT_TRUE(result.won());
        const GameData& data = *Catalogue(game.world());
        EXPECT_EQ(result.cash, (story == 1 ? data.levelCash_StoryOne : data.levelCash_StoryTwo).front());
        EXPECT_EQ(result.kills, EnemiesOfTheLevel(game.world()));
        EXPECT_GT(result.healthLeft, 0);
        EXPECT_LE(result.healthLeft, result.maxHealth);
        EXPECT_EQ(result.gunName, "Pistol");
        EXPECT_GT(result.gameSeconds, 5);
        EXPECT_EQ(result.screen["story"], story);
        PlayerPrefsManager prefs(*store);
        EXPECT_EQ(story == 1 ? prefs.GetLevelsOfStory_One() : prefs.GetLevelsOfStory_Two(), 2);
    }
}

// On the session's own kind of game (a profile file, the advert networks): the first Retry
// shows an interstitial, and the lost scene stays, its result up, until the advert has gone.
TEST(LevelStep, ALevelLostIsFoughtAgainAfterRetryInItsNewScene) {
    const test::TempDirectory dir;
    ASSERT_TRUE(test::CopyWithShortFirstLevel(dir / "content", 5));
    GameDriver game(OpenPack(dir / "content"), dir / "profile.db", 0, {});
    ASSERT_TRUE(game.AwaitActive("Canvas/Home/Soldiers", 20));
    LevelStep level(game);
    const LevelResult lost = level.Play(1, 1);
    ASSERT_EQ(lost.problem, "");
    EXPECT_EQ(lost.result, "failed");
    EXPECT_FALSE(lost.won());
    EXPECT_EQ(lost.screen.value("lostBecause", ""), "the time ran out");
    EXPECT_EQ(lost.cash, 0);
    EXPECT_GT(lost.healthLeft, 0);
    EXPECT_GT(lost.gameSeconds, 4.5);

    ASSERT_TRUE(game.TapWhenUsable("Canvas/Failed/Options/Retry", GameDriver::kTapWait));
    EXPECT_TRUE(game.world().State<SimulatedAds>().onScreen());
    const LevelResult again = level.Fight();
    EXPECT_EQ(again.result, "failed");
    EXPECT_NEAR(again.gameSeconds, lost.gameSeconds, 1e-6)
        << "the new scene's whole timer, not the old result";
}

TEST(LevelStep, AFightWithoutAResultInItsTimeSaysSo) {
    GameDriver game(ShippedPack(), PlayerUpTo(1), 0, "Menus");
    LevelStep level(game);
    level.ToLevels(1);
    ASSERT_TRUE(game.TapWhenUsable("=LevelSelect.ChooseLevel:1", 5));
    ASSERT_TRUE(game.TapWhenUsable("=LevelSelect.PlayLevel", 5));
    const LevelResult result = level.Fight(3);
    EXPECT_EQ(result.result, "");
    EXPECT_FALSE(result.won());
    EXPECT_EQ(result.problem, "no result after 3 game seconds");
    EXPECT_GE(result.gameSeconds, 3);
    EXPECT_LT(result.gameSeconds, 3.1);
}

TEST(LevelStep, WhatCannotGoOnSaysWhatItAwaited) {
    struct Case {
        const char* what;
        std::function<void(LevelStep&)> play;
        const char* error;
    };
    const Case cases[] = {
        {"a fight with no level", [](LevelStep& level) { level.Fight(); }, "the level did not start"},
        {"a level not open yet", [](LevelStep& level) { level.Play(1, 5); },
         "the menus' =LevelSelect.ChooseLevel:5 could not be tapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDriver game(ShippedPack(), PlayerUpTo(1), 0, "Menus");
        LevelStep level(game);
        try {
            c.play(level);
            ADD_FAILURE() << "it went on";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(GameDriver, ATapInRunningFramesActsAtOnceAndLeavesItsFrameToTheCaller) {
    GameDriver game(ShippedPack(), PlayerUpTo(1), 0, "Menus");
    World& world = game.world();
    const std::uint64_t frame = world.frameCount();
    EXPECT_FALSE(game.TryInRunningFrames("tap Canvas/Nowhere"));
    EXPECT_TRUE(game.TryInRunningFrames("tap Canvas/Home/Play"));
    EXPECT_EQ(world.frameCount(), frame);

    // An awaited tap is made once the control is usable, and its frame has passed; one on a
    // control that never comes gives up in its time.
    EXPECT_TRUE(game.TapWhenUsable("Canvas/Levels/ChooseStory", 5));
    EXPECT_GT(world.frameCount(), frame);
    EXPECT_TRUE(game.Active("Canvas/Levels/StorySelection"));
    const double before = world.unscaledTime();
    EXPECT_FALSE(game.TapWhenUsable("Canvas/Nowhere", 1));
    EXPECT_NEAR(world.unscaledTime() - before, 1, world.frameDuration());
}

TEST(GameDriver, AProfileThatCannotBeWrittenStopsTheStartSayingSo) {
    const test::TempDirectory dir;
    std::ofstream(dir / "file") << "not a directory";
    try {
        GameDriver game(ShippedPack(), dir / "file" / "profile.db", 0, {});
        ADD_FAILURE() << "the game started";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("the profile cannot be written"));
    }
}

}  // namespace
}  // namespace overmatch
