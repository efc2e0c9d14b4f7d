#include "autoplay/LevelStep.h"

#include "autoplay/GameDriver.h"
#include "autoplay/LevelBot.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "profile/PlayerPrefsManager.h"
#include "terminal/ScreenReading.h"

#include <fmt/format.h>

#include <stdexcept>

namespace overmatch {
namespace {

bool ResultUp(const GameStateManager& controller) {
    return IsUp(controller.levelCompletedScreen) || IsUp(controller.levelFailScreen);
}

// A level has started once its controller runs a level's progress and no result is up: after
// Retry the lost scene, its result up, stays while an advert covers the game, until the new
// scene takes its place.
bool Started(World& world) {
    const GameStateManager* controller = GameStateManager::instance(world);
    return controller && controller->currentProgressLevel.Get() && !ResultUp(*controller);
}

int Cash(GameDriver& game) { return PlayerPrefsManager(game.store()).GetCash(); }

}  // namespace

void LevelStep::Tap(const std::string& control) {
    if (!game_.TapWhenUsable(control, GameDriver::kTapWait))
        throw std::runtime_error(fmt::format("the menus' {} could not be tapped", control));
}

void LevelStep::ToLevels(int story) {
    Tap("Canvas/Home/Play");
    Tap("Canvas/Levels/ChooseStory");
    Tap(story == 1 ? "Canvas/Levels/StorySelection/StoryOne" : "Canvas/Levels/StorySelection/StoryTwo");
}

LevelResult LevelStep::Play(int story, int level) {
    ToLevels(story);
    Tap(fmt::format("=LevelSelect.ChooseLevel:{}", level));
    Tap("=LevelSelect.PlayLevel");
    return Fight();
}

LevelResult LevelStep::Fight(double limit, std::optional<int> giveUpAfterKills) {
    World& world = game_.world();
    if (!game_.RunUntil([&] { return Started(world); }, kStartWait))
        throw std::runtime_error("the level did not start");
    // The bot first looks at the level a frame after it started, and the level's game seconds
    // run to the frame after its result came up: the campaign's figures have always been
    // counted so, and the shipped difficulty curve with them.
    game_.Do("frames 1");

    LevelResult result;
    const double start = world.time();
    const int cash = Cash(game_);
    LevelBot bot(game_, giveUpAfterKills);
    bool timeUp = false;
    bool left = false;
    const auto over = [&] {
        timeUp = world.time() - start >= limit;
        const GameStateManager* controller = GameStateManager::instance(world);
        left = !timeUp && !controller;
        return timeUp || left || ResultUp(*controller);
    };
    // The bullet view slows the game far down; the frames it takes still come to an end.
    const bool ended = game_.RunUntil(over, limit * 4, [&](double) { bot.Act(); });
    if (left) throw std::runtime_error("the level scene was left");
    if (!ended || timeUp) {
        result.gameSeconds = world.time() - start;
        result.problem = fmt::format("no result after {:.0f} game seconds", result.gameSeconds);
        return result;
    }
    game_.Do("frames 1");
    result.gameSeconds = world.time() - start;
    result.cash = Cash(game_) - cash;
    result.screen = game_.Show().value("level", nlohmann::json::object());
    if (result.screen.contains("result") && result.screen["result"].is_string())
        result.result = result.screen["result"].get<std::string>();
    result.healthLeft = result.screen.value("playerHealth", 0);
    result.maxHealth = result.screen.value("playerMaxHealth", 0);
    result.kills = result.screen.value("kills", 0);
    if (result.screen.contains("gun")) result.gunName = result.screen["gun"].value("name", "");
    return result;
}

}  // namespace overmatch
