// The steps of StepRunner that fight: campaign levels, survival runs and team-battle matches.

#include "autoplay/GameDriver.h"
#include "autoplay/LevelStep.h"
#include "autoplay/StepRunner.h"
#include "battle/PvPGameStateManager.h"
#include "bot/PlayerBot.h"
#include "campaign/GameStateManager.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace overmatch {
namespace {

// Frames between two looks at the screen during a fight (half a second at 60 frames a second).
constexpr int kLookEvery = 30;

// The catalogue's cash for the level, as the level's controller reads it (a missing entry is
// logged by the catalogue and pays nothing).
int LevelCash(World& world, int story, int level) {
    const GameData* catalogue = Catalogue(world);
    const auto levels = catalogue ? catalogue->Story(story) : std::nullopt;
    const int* cash = levels ? levels->Cash(level, world.log()) : nullptr;
    return cash ? *cash : 0;
}

int OpenedLevels(GameDriver& game, int story) {
    PlayerPrefsManager prefs(game.store());
    return story == 1 ? prefs.GetLevelsOfStory_One() : prefs.GetLevelsOfStory_Two();
}

void Record(StepOutcome& outcome, const nlohmann::json& fight) {
    outcome.health = fight.value("playerHealth", 0);
    outcome.maxHealth = fight.value("playerMaxHealth", 0);
    outcome.kills = fight.value("kills", 0);
    outcome.gameSeconds = fight.contains("playTime") && fight["playTime"].is_number()
                              ? fight["playTime"].get<double>()
                              : fight.value("gameSeconds", 0.0);
}

}  // namespace

nlohmann::json StepRunner::MatchFight(GameDriver& game, double limit) {
    PlayerBot bot(game.world(), PlayerBot::Settings{.moves = true});
    const double start = game.world().time();
    int frame = 0;
    nlohmann::json result{{"result", nullptr}};
    const auto over = [&] {
        if (frame++ % kLookEvery != 0) return false;
        const nlohmann::json shown = game.Show();
        if (shown.contains("match") && !shown["match"]["result"].is_null()) {
            result = shown["match"];
            return true;
        }
        CloseDialogs(game);
        return game.world().time() - start >= limit;
    };
    // The bullet view slows the game far down; the frames it takes still come to an end.
    const bool ended = game.RunUntil(over, limit * 4, [&](double seconds) { bot.Act(seconds); });
    if (!ended) throw std::runtime_error(fmt::format("the fight had no result after {:g} s", limit * 4));
    result["gameSeconds"] = game.world().time() - start;
    return result;
}

void StepRunner::Level(GameDriver& game, const SessionStep& step, StepOutcome& outcome) {
    const int opened = OpenedLevels(game, step.story);
    // A level that is not open yet is not played: its button cannot be used.
    if (step.level > opened) return;
    LevelStep level(game);
    LevelResult fight = level.Play(step.story, step.level);
    const int cash = LevelCash(game.world(), step.story, step.level);
    for (outcome.attempts = 1;; ++outcome.attempts) {
        if (fight.result.empty()) throw std::runtime_error("the level had " + fight.problem);
        outcome.health = fight.healthLeft;
        outcome.maxHealth = fight.maxHealth;
        outcome.kills = fight.kills;
        outcome.gameSeconds = fight.gameSeconds;
        if (fight.won()) {
            outcome.won = true;
            outcome.expected.paid += cash;
            outcome.expected.levelsMayOpen[step.story] = std::max(opened, step.level + 1);
            if (step.doubleReward && game.Active("Canvas/Completed/Double")) {
                Tap(game, "Canvas/Completed/Double");
                const bool watched = Video(game, step, "Canvas/DoubleReward/Watch");
                outcome.expected.rewards.push_back({"the double reward", cash, watched});
            }
            return;
        }
        outcome.won = false;
        if (outcome.attempts < kLevelAttempts) {
            // The level starts over in a scene of its own, which the fight waits for.
            Tap(game, "Canvas/Failed/Options/Retry");
            fight = level.Fight();
            continue;
        }
        // A level lost again and again is skipped with a video: a watched one turns the loss
        // into a win, with the level's pay, and opens the next level.
        if (game.Active("Canvas/Failed/Options/Skip")) {
            Tap(game, "Canvas/Failed/Options/Skip");
            const bool watched = Video(game, step, "Canvas/SkipLevel/Watch");
            outcome.expected.rewards.push_back({"the skipped level", cash, watched});
            if (watched) outcome.expected.levelsMayOpen[step.story] = std::max(opened, step.level + 1);
        }
        return;
    }
}

void StepRunner::Survival(GameDriver& game, const SessionStep& step, StepOutcome& outcome) {
    LevelStep(game).ToLevels(1);
    Tap(game, fmt::format("Canvas/Levels/Survival/Survival_{}", step.level));
    // A player who gives up waits for the death that ends the run; one who holds on leaves.
    const double limit = step.giveUpAfterKills ? kSurvivalDeathLimit : kSurvivalPlay;
    LevelStep run(game);
    LevelResult fight = run.Fight(limit, step.giveUpAfterKills);
    // A player who fell just before the time was up has no pause control any more: the run's
    // end is on its way.
    if (fight.result.empty() && game.Show()["level"].value("playerHealth", 1) <= 0)
        fight = run.Fight(kSurvivalEndWait);
    outcome.won = false;
    outcome.attempts = 1;
    if (fight.result.empty()) {
        // A run the bot could hold for ever, or one it gave up whose enemies could not end it
        // (on an easy setting the player's health comes back faster than a wave takes it): the
        // player leaves it from the pause screen, and a run left without its end pays nothing.
        Record(outcome, game.Show()["level"]);
        outcome.gameSeconds = fight.gameSeconds;
        Tap(game, "Canvas/PlayControls/Pause");
        Tap(game, "Canvas/PauseScreen/MainMenu");
        Await(game, "Canvas/Home/Soldiers", 30);
        return;
    }
    nlohmann::json screen = fight.screen;
    screen["gameSeconds"] = fight.gameSeconds;
    Record(outcome, screen);
    const int pay = outcome.kills * GameStateManager::kSurvivalCashPerKill;
    outcome.expected.paid += pay;
    if (step.doubleReward && game.Active("Canvas/Completed/Double")) {
        Tap(game, "Canvas/Completed/Double");
        const bool watched = Video(game, step, "Canvas/DoubleReward/Watch");
        outcome.expected.rewards.push_back({"the double reward", pay, watched});
    }
}

void StepRunner::Battle(GameDriver& game, const SessionStep& step, StepOutcome& outcome) {
    Tap(game, "Canvas/Home/TeamBattle");
    Await(game, "Canvas/Home/Back");
    Tap(game, "Canvas/Home/Play");
    Tap(game, "Canvas/Squad/AntiTerrorists");
    Await(game, "Canvas/Characters", 5);
    Tap(game, "Canvas/Characters/Continue");
    Tap(game, fmt::format("Canvas/Maps/{}/Match_{}", step.map, step.matchSize));
    const nlohmann::json fight = MatchFight(game, kMatchLimit);
    if (fight["result"].is_null())
        throw std::runtime_error(fmt::format("the match had no result after {:g} s", kMatchLimit));
    outcome.health = fight.value("playerHealth", 0);
    outcome.maxHealth = fight.value("playerMaxHealth", 0);
    outcome.kills = fight.value("playerTeamKills", 0);
    outcome.opposingKills = fight.value("enemyTeamKills", 0);
    outcome.gameSeconds = fight["gameSeconds"];
    outcome.won = fight["result"] == "victory";
    if (*outcome.won) outcome.expected.paid += PvPGameStateManager::kVictoryCash;
    const std::string leave = *outcome.won ? "Canvas/Victory/Leave" : "Canvas/Defeat/Leave";
    Await(game, leave);
    Tap(game, leave);
    Await(game, "Canvas/Home/Back");
    Tap(game, "Canvas/Home/Back");
    Await(game, "Canvas/Home/Soldiers");
}

}  // namespace overmatch
