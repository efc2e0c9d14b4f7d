/*
 * Takes a snapshot of a running team battle and renders it as text for a terminal or as JSON.
 * Capture combines three sources: the game state controller for the countdown and result, the
 * match manager for teams and score, and a walk over the object tree for the combatants. Only the
 * controller is required; without a match manager its figures keep their defaults. ToText and
 * ToJson then work from the copied values alone, while WhyPlayIsBlocked reads the world afresh on
 * every call.
 */
#include "terminal/MatchScreen.h"

#include "battle/PvPEnemyType.h"
#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchChoice.h"
#include "battle/PvPMatchManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/NameLabel.h"
#include "terminal/ScreenReading.h"
#include "terminal/TerminalText.h"
#include "terminal/TreeOrder.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// In the order the death report reads the flags, so a combatant shows as the team its death
// counts for.
std::string TeamOf(const PvPEnemyType& type) {
    if (type.isPlayer) return "player";
    if (type.isEnemy) return "opponent";
    if (type.isPlayerAI) return "teammate";
    return "none";
}

}  // namespace

// The caller has to tell three answers apart: nullopt for no match, a reason for a blocked one and
// an empty string for one open to touches. Testing only whether the optional is set would take an
// open match for a blocked one.
std::optional<std::string> MatchScreen::WhyPlayIsBlocked(World& world) {
    const PvPGameStateManager* controller = PvPGameStateManager::instance(world);
    if (!controller) return std::nullopt;
    // A result screen is tested first, so it is the reason given even if the match has also
    // stopped running. The countdown is tested before the running flag, so a match that has not
    // begun is not called paused.
    if (IsUp(controller->levelCompletedScreen) || IsUp(controller->levelFailScreen))
        return std::string("a result screen is up");
    if (!controller->isTimeCompleted()) return std::string("the match has not started: the countdown is on");
    if (!PvPGameStateManager::isGameRunning(world)) return std::string("the match is paused");
    return std::string();
}

std::optional<MatchScreen> MatchScreen::Capture(World& world) {
    const PvPGameStateManager* controller = PvPGameStateManager::instance(world);
    if (!controller) return std::nullopt;
    MatchScreen s;
    s.running_ = PvPGameStateManager::isGameRunning(world);
    // A text left over on a hidden object does not count: the countdown is set only while its
    // object is active in the hierarchy.
    if (const Text* countdown = controller->countDownText.Get();
        countdown && countdown->gameObject().activeInHierarchy())
        s.countdown_ = countdown->text;
    if (const PvPMatchManager* match = PvPMatchManager::instance(world)) {
        s.matchType_ = PvPMatchChoice::NameOf(match->matchType);
        s.side_ = match->characterType == CharacterType::AntiTerrorists ? "anti-terrorists" : "terrorists";
        s.killTarget_ = match->maxKillInMatch;
        s.playerTeamKills_ = match->playerTeamKillCount;
        s.enemyTeamKills_ = match->enemyTeamKillCount;
        // The player's health stays unset when there is no current player or it has no
        // CharacterHealth, and ToText then reports the player as not in the match.
        if (const GameObject* player = match->currentPlayer()) {
            if (const CharacterHealth* health = player->GetComponent<CharacterHealth>()) {
                // Death is stored as 0 whatever the health field holds, since ToText reads 0 as
                // dead.
                s.playerHealth_ = health->isDead() ? 0 : WholePoints(health->health);
                s.playerMaxHealth_ = WholePoints(health->maximumHealth);
            }
        }
    }
    WalkInTreeOrder(world, [&](GameObject& object) {
        // An inactive object is left out together with what lies under it.
        if (!object.activeInHierarchy()) return false;
        const PvPEnemyType* type = object.GetComponent<PvPEnemyType>();
        const CharacterHealth* health = object.GetComponent<CharacterHealth>();
        // A combatant needs both components. An object lacking either is passed over, but the walk
        // goes on below it.
        if (!type || !health) return true;
        const ActorSide* side = object.GetComponent<ActorSide>();
        const AIFighterBrain* brain = object.GetComponent<AIFighterBrain>();
        const NameLabel* label = object.GetComponent<NameLabel>();
        // The object's own name stands in when there is no label or its display name is empty, and
        // the side is 0 without an ActorSide. Dead combatants stay in the list with health 0, but
        // never count as fighting even if their brain is still enabled.
        s.combatants_.push_back(Combatant{
            object.Path(), label && !label->displayName.empty() ? label->displayName : object.name(),
            TeamOf(*type), side ? side->side : 0, health->isDead() ? 0 : WholePoints(health->health),
            WholePoints(health->maximumHealth), brain && brain->enabled() && !health->isDead()});
        // The walk need not go below a combatant, so anything nested inside it is not listed
        // separately.
        return false;
    });
    const GameObject* result = nullptr;
    // The completed screen is tested first, so it decides the result if both are up.
    if (IsUp(controller->levelCompletedScreen)) {
        s.result_ = "victory";
        result = controller->levelCompletedScreen.Get();
    } else if (IsUp(controller->levelFailScreen)) {
        s.result_ = "defeat";
        result = controller->levelFailScreen.Get();
    }
    if (result) CollectTexts(*result, s.resultTexts_);
    return s;
}

std::string MatchScreen::ToText() const {
    std::string out =
        fmt::format("match: {}, the player's side {}, kill target {}\n", matchType_, side_, killTarget_);
    if (countdown_) out += "  countdown " + QuoteForTerminal(*countdown_) + "\n";
    out += fmt::format("  kills: the player's team {}, the opposing team {}{}\n", playerTeamKills_,
                       enemyTeamKills_, running_ ? "" : " (the match is not running)");
    // The unset case has to be tested before the value is read, as 0 already stands for a dead
    // player.
    if (!playerHealth_) {
        out += "  player not in the match\n";
    } else if (*playerHealth_ == 0) {
        out += "  player dead\n";
    } else {
        out += fmt::format("  player health {} of {}\n", *playerHealth_, playerMaxHealth_);
    }
    for (const Combatant& c : combatants_) {
        // The state words are tried in order: death outranks the rest, and the player is "played"
        // whatever its brain says. Of the others, those with an enabled brain are "fighting" and
        // the rest "halted", so a living teammate whose brain is switched off shows as halted.
        out += fmt::format("    {} {}, side {}, {} of {}, {} ({})\n", c.team, EscapeForTerminal(c.name),
                           c.side, c.health, c.maximumHealth,
                           c.health == 0        ? "dead"
                           : c.team == "player" ? "played"
                           : c.fighting         ? "fighting"
                                                : "halted",
                           EscapeForTerminal(c.path));
    }
    if (result_) {
        out += "  result " + *result_;
        for (const auto& text : resultTexts_) out += " " + QuoteForTerminal(text);
        out += "\n";
    }
    return out;
}

// Countdown and result are always present and null when unset, whereas the two player health
// members are left out when there is no health to report.
nlohmann::json MatchScreen::ToJson() const {
    nlohmann::json j{{"matchType", matchType_},
                     {"side", side_},
                     {"killTarget", killTarget_},
                     {"countdown", countdown_ ? nlohmann::json(*countdown_) : nlohmann::json(nullptr)},
                     {"running", running_},
                     {"playerTeamKills", playerTeamKills_},
                     {"enemyTeamKills", enemyTeamKills_}};
    if (playerHealth_) {
        j["playerHealth"] = *playerHealth_;
        j["playerMaxHealth"] = playerMaxHealth_;
    }
    nlohmann::json combatants = nlohmann::json::array();
    // The fighting flag is passed on as captured, so the player's entry carries the brain's state
    // here and not the "played" that ToText prints.
    for (const Combatant& c : combatants_) {
        combatants.push_back({{"path", c.path},
                              {"name", c.name},
                              {"team", c.team},
                              {"side", c.side},
                              {"health", c.health},
                              {"maximumHealth", c.maximumHealth},
                              {"fighting", c.fighting}});
    }
    j["combatants"] = std::move(combatants);
    j["result"] = result_ ? nlohmann::json(*result_) : nlohmann::json(nullptr);
    j["resultTexts"] = resultTexts_;
    return j;
}

}  // namespace overmatch
