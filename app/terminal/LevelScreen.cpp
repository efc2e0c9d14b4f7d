/*
 * Takes a snapshot of a running campaign level and renders it as text for a terminal or as JSON.
 * Capture reads the level's controller, progress, player, actors and fight record once and copies
 * the values into plain members, so ToText and ToJson work from those copies and never touch the
 * world. Missing parts leave their members at the defaults or empty, and both renderers use that
 * to decide what to leave out. WhyPlayIsBlocked can be asked on its own, and Capture also uses it
 * to decide whether the player can fire.
 */
#include "terminal/LevelScreen.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"
#include "session/FightRecord.h"
#include "terminal/ScreenReading.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace overmatch {
namespace {

// Ten cells, each a tenth of the maximum; a living character shows at least one.
std::string HealthCells(int health, int maximum) {
    // Rounding goes to the nearest cell and halves go up: 34 of 100 fills 3 cells, 95 of 100 fills
    // all 10. The clamp then lifts 3 of 100, which rounds to 0, to one cell, and cuts health above
    // the maximum to ten. A maximum of 0 skips the division and leaves the clamp to choose 0 or 1.
    const int cells = 10;
    int full = maximum > 0 ? static_cast<int>(std::lround(10.0 * health / maximum)) : 0;
    full = std::clamp(full, health > 0 ? 1 : 0, cells);
    return "[" + std::string(static_cast<std::size_t>(full), '#') +
           std::string(static_cast<std::size_t>(cells - full), '-') + "]";
}

}  // namespace

// The checks run from the most final state to the least, and the first that holds gives the
// reason. A result screen therefore hides a pause behind it, and a pause is named before the more
// general case of play not running.
std::string LevelScreen::WhyPlayIsBlocked(World& world) {
    GameStateManager* controller = GameStateManager::instance(world);
    if (!controller) return "no level is being played";
    if (IsUp(controller->levelCompletedScreen) || IsUp(controller->levelFailScreen))
        return "a result screen is up";
    if (IsUp(controller->gamePauseScreen)) return "the game is paused";
    if (!GameStateManager::isGameRunning(world)) return "play has not started";
    return {};
}

// Fills the snapshot in steps that depend on each other: story and level select the objective, the
// player must be read before the distances and sight of the enemies, and the result screen is
// looked up last.
std::optional<LevelScreen> LevelScreen::Capture(World& world) {
    GameStateManager* controller = GameStateManager::instance(world);
    if (!controller) return std::nullopt;
    LevelScreen s;
    PlayerPrefsManager prefs = Prefs(world);
    s.story_ = prefs.GetMap();
    // The level the loader picked: Next stores the following one before the scene is left.
    const auto loaders = world.FindObjectsOfType<LevelLoader>();
    // The loader counts levels from 0 while the snapshot counts from 1, so a levelToLoad of 4
    // becomes level 5. Only without a loader does the saved current level of the story stand in.
    s.level_ = !loaders.empty() ? loaders.front()->levelToLoad + 1
               : s.story_ == 2  ? prefs.GetCurrentLevelOfStoryTwo()
                                : prefs.GetCurrentLevelOfStoryOne();
    // Read without the catalogue's own accessors, which log an index out of range: a query
    // leaves no trace in the log.
    if (const GameData* data = world.State<CatalogueServices>().gameData.get()) {
        const auto& objectives =
            s.story_ == 2 ? data->levelObjectives_StoryTwo : data->levelObjectives_StoryOne;
        // A story other than 1 or 2, or a level outside the list, leaves the objective empty.
        // Testing for at least 1 comes before the cast, since a negative level would turn into a
        // huge unsigned number; level 5 then reads element 4.
        if ((s.story_ == 1 || s.story_ == 2) && s.level_ >= 1 &&
            static_cast<std::size_t>(s.level_) <= objectives.size())
            s.objective_ = objectives[static_cast<std::size_t>(s.level_ - 1)];
    }
    // An unset time means no countdown is showing, while an empty string means the bar is up but
    // has no text object. ToText and ToJson tell the two apart.
    if (controller->useTimeLimit && IsUp(controller->timeBar)) {
        const Text* time = controller->timeText.Get();
        s.time_ = time ? time->text : std::string();
    }
    if (const LevelProgress* progress = LevelProgress::instance(world)) {
        s.hasProgress_ = true;
        s.survival_ = progress->mode == LevelProgress::GameMode::SurvivalMode;
        // The index counts from 0. With 5 waves, index 5 gives wave 6, which ToText recognises as
        // past the last and reports as every wave cleared.
        s.wave_ = progress->index + 1;
        // Each mode keeps its waves in a list of its own, so the total has to come from the one
        // that matches the mode.
        s.waves_ = static_cast<int>(s.survival_ ? progress->enemyIns.size() : progress->enemy.size());
        s.enemiesLeft_ = progress->remainingTotalEnemies;
        s.enemiesInWave_ = static_cast<int>(progress->currentActiveEnemies.size());
    }
    const GameObject* player = controller->player.Get();
    if (player) {
        if (const CharacterHealth* health = player->GetComponent<CharacterHealth>()) {
            // A dead character is stored as 0 whatever its health field holds, because ToText and
            // the firing check below both take 0 to mean dead. Without a player or its
            // CharacterHealth the value stays unset.
            s.playerHealth_ = health->isDead() ? 0 : WholePoints(health->health);
            s.playerMaxHealth_ = WholePoints(health->maximumHealth);
        }
        if (const Gun* gun = player->GetComponentInChildren<Gun>(true)) {
            s.gun_ = GunState{gun->weaponName, gun->ammo(), gun->clipSize, gun->isReloading(),
                              gun->isActiveAndEnabled()};
            // Firing needs a drawn gun, a player not known to be dead, play that is not blocked
            // and no screen blocker on top. Reloading and an empty clip do not clear the flag.
            s.canFire_ = gun->isActiveAndEnabled() && s.playerHealth_ != 0 &&
                         WhyPlayIsBlocked(world).empty() && !ScreenBlocker::Topmost(world);
        }
    }
    if (const LevelProgress* progress = LevelProgress::instance(world)) {
        const CharacterMotor* playerMotor = player ? player->GetComponent<CharacterMotor>() : nullptr;
        for (const Ref<GameObject>& ref : progress->currentActiveEnemies) {
            GameObject* enemy = ref.Get();
            // Drones, vehicles and explosives of the wave only set a flag here, since their
            // details come from LiveLevelActors. The flag lets ToText offer the firing hint in a
            // wave that has no living characters.
            if (enemy && enemy->activeInHierarchy()) {
                const Component* actor = ShootableActorOf(*enemy);
                if (actor && !IsDestroyedActor(*actor)) s.waveHasActors_ = true;
            }
            const CharacterHealth* health = enemy ? enemy->GetComponent<CharacterHealth>() : nullptr;
            // The order of the tests matters: a reference that no longer resolves gives a null
            // health, which ends the condition before enemy is dereferenced. Entries without a
            // CharacterHealth are skipped as well, so the list can be shorter than enemiesInWave_.
            if (!health || health->isDead() || !enemy->activeInHierarchy()) continue;
            const AISight* sight = enemy->GetComponent<AISight>();
            // Without a player the distance is 0, and sight is reported only when the enemy has an
            // AISight and the player a CharacterMotor.
            s.enemies_.push_back(Enemy{
                enemy->Path(), enemy->name(), WholePoints(health->health), WholePoints(health->maximumHealth),
                player ? Vec3::Distance(enemy->transform().position(), player->transform().position()) : 0.0,
                sight && playerMotor && sight->CanSee(*playerMotor)});
        }
        s.kills_ = progress->enemyKilledCounter;
    }
    s.actors_ = LiveLevelActors(world);
    // The record is brought up to date before its figures are read. This makes Capture more than a
    // plain read of the world, as it calls into shared state.
    FightRecord& record = world.State<FightRecord>();
    record.Observe();
    const FightRecord::LevelFigures& figures = record.level();
    // The play time needs both ends, the start of play and the decision, so it stays unset while
    // the level is still undecided.
    if (figures.playBegan && figures.decided) s.playTime_ = *figures.decided - *figures.playBegan;
    s.shots_ = figures.shots;
    s.hits_ = figures.hits;
    const LevelOutcome::Result outcome = controller->outcome().result();
    const GameObject* result = nullptr;
    // The completed screen is tested first and wins if both are up. The chosen screen also
    // supplies the texts collected below.
    if (IsUp(controller->levelCompletedScreen)) {
        s.result_ = "completed";
        result = controller->levelCompletedScreen.Get();
    } else if (IsUp(controller->levelFailScreen)) {
        s.result_ = "failed";
        result = controller->levelFailScreen.Get();
        // Only a time-out is told apart; with the failed screen up, every other outcome reads as
        // the player's death.
        s.lostBecause_ = outcome == LevelOutcome::Result::TimedOut ? "the time ran out" : "the player died";
    }
    if (result) CollectTexts(*result, s.resultTexts_);
    return s;
}

std::string LevelScreen::ToText() const {
    std::string out = fmt::format("level: story {}, level {}\n", story_, level_);
    if (!objective_.empty()) out += "  objective " + QuoteForTerminal(objective_) + "\n";
    if (time_) out += "  time " + QuoteForTerminal(*time_) + "\n";
    if (hasProgress_ && survival_) {
        out += fmt::format("  survival wave {} of {}: {} {} in it, {} killed so far\n", wave_, waves_,
                           enemiesInWave_, enemiesInWave_ == 1 ? "enemy" : "enemies", kills_);
    } else if (hasProgress_) {
        // Survival was handled above, so this branch covers only levels with a fixed list of
        // waves.
        if (wave_ > waves_) {
            out += fmt::format("  every wave cleared ({}), {} enemies left\n", waves_, enemiesLeft_);
        } else {
            out += fmt::format("  wave {} of {}: {} {} in it, {} left in all\n", wave_, waves_,
                               enemiesInWave_, enemiesInWave_ == 1 ? "enemy" : "enemies", enemiesLeft_);
        }
    }
    // Enemies are indented deeper than the actors below, as they belong to the wave line above,
    // while actors are listed for the whole level.
    for (const Enemy& e : enemies_) {
        out += fmt::format("    {} {} {} of {}, {:.1f} m, {} ({})\n", EscapeForTerminal(e.name),
                           HealthCells(e.health, e.maximumHealth), e.health, e.maximumHealth, e.distance,
                           e.seesPlayer ? "sees the player" : "does not see the player",
                           EscapeForTerminal(e.path));
    }
    for (const LevelActor& a : actors_) {
        out += fmt::format("  {} {} {} {} of {} ({})\n", a.kind, EscapeForTerminal(a.name),
                           HealthCells(a.health, a.maximumHealth), a.health, a.maximumHealth,
                           EscapeForTerminal(a.path));
    }
    // Unset, 0 and positive are three different states here, so the unset case must be tested
    // before the value is read.
    if (!playerHealth_) {
        out += "  player not in the level yet\n";
    } else if (*playerHealth_ == 0) {
        out += "  player dead\n";
    } else {
        out += fmt::format("  player health {} of {}\n", *playerHealth_, playerMaxHealth_);
    }
    if (gun_) {
        out += "  gun " + QuoteForTerminal(gun_->name) + ": ";
        if (!gun_->drawn) {
            out += "put away\n";
        } else if (gun_->reloading) {
            out += fmt::format("reloading, a clip of {}\n", gun_->clipSize);
        } else {
            out += fmt::format("{} of {} rounds\n", gun_->ammo, gun_->clipSize);
        }
    }
    // The hint needs a target as well as a gun that can fire: a living enemy or a live actor in
    // the running wave. Actors outside the wave do not bring it up.
    if (canFire_ && !result_ && (!enemies_.empty() || waveHasActors_))
        out += "  to fire: fire (the nearest enemy in sight) or shoot PATH|enemies [N]\n";
    if (result_) {
        out += "  result " + *result_;
        for (const auto& text : resultTexts_) out += " " + QuoteForTerminal(text);
        out += "\n";
        if (!lostBecause_.empty()) out += "  lost: " + lostBecause_ + "\n";
        out += fmt::format("  kills {}", kills_);
        if (playTime_) out += fmt::format(", time {:.1f} s", *playTime_);
        // With no shots there is no accuracy to give, and the test also keeps the division from a
        // zero divisor. 2 hits of 3 shots print as 67 %.
        if (shots_ > 0) {
            out += fmt::format(", accuracy {} % ({} of {} shots hit)",
                               static_cast<int>(std::lround(100.0 * hits_ / shots_)), hits_, shots_);
        }
        out += "\n";
    }
    return out;
}

// Two conventions for absent values meet here: time and result are always present and null when
// unset, while the wave, player, gun and actor members are left out altogether.
nlohmann::json LevelScreen::ToJson() const {
    nlohmann::json j{{"story", story_}, {"level", level_}, {"objective", objective_}};
    j["time"] = time_ ? nlohmann::json(*time_) : nlohmann::json(nullptr);
    if (hasProgress_) {
        j["wave"] = wave_;
        j["waves"] = waves_;
        j["enemiesInWave"] = enemiesInWave_;
        j["enemiesLeft"] = enemiesLeft_;
        if (survival_) j["survival"] = true;
    }
    if (playerHealth_) {
        j["playerHealth"] = *playerHealth_;
        j["playerMaxHealth"] = playerMaxHealth_;
    }
    nlohmann::json enemies = nlohmann::json::array();
    for (const Enemy& e : enemies_) {
        enemies.push_back({{"path", e.path},
                           {"name", e.name},
                           {"health", e.health},
                           {"maximumHealth", e.maximumHealth},
                           {"distance", e.distance},
                           {"seesPlayer", e.seesPlayer}});
    }
    j["enemies"] = std::move(enemies);
    // Only a level with such actors has the member, so other levels' answers stay as they were.
    if (!actors_.empty()) {
        nlohmann::json actors = nlohmann::json::array();
        for (const LevelActor& a : actors_) actors.push_back(a.ToJson());
        j["actors"] = std::move(actors);
    }
    if (gun_) {
        j["gun"] = {{"name", gun_->name},
                    {"ammo", gun_->ammo},
                    {"clipSize", gun_->clipSize},
                    {"reloading", gun_->reloading},
                    {"drawn", gun_->drawn}};
    }
    j["result"] = result_ ? nlohmann::json(*result_) : nlohmann::json(nullptr);
    j["resultTexts"] = resultTexts_;
    // The closing figures appear only beside a result, although Capture gathers kills, shots and
    // hits during play too.
    if (result_) {
        j["kills"] = kills_;
        j["playTime"] = playTime_ ? nlohmann::json(*playTime_) : nlohmann::json(nullptr);
        j["shots"] = shots_;
        j["hits"] = hits_;
        if (!lostBecause_.empty()) j["lostBecause"] = lostBecause_;
    }
    return j;
}

}  // namespace overmatch
