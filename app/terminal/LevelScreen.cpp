#include "terminal/LevelScreen.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Control.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/CharacterHealth.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <cmath>

namespace overmatch {
namespace {

bool IsUp(const Ref<GameObject>& screen) {
    const GameObject* o = screen.Get();
    return o && o->activeInHierarchy();
}

// The texts a player reads on a screen; a control's own labels are not among them.
void CollectTexts(const GameObject& object, std::vector<std::string>& out) {
    if (!object.activeInHierarchy() || object.GetComponent<Control>()) return;
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->enabled() && !text->text.empty()) out.push_back(text->text);
    }
    for (const Transform* child : object.transform().children()) CollectTexts(child->gameObject(), out);
}

}  // namespace

std::string LevelScreen::WhyPlayIsBlocked(World& world) {
    GameStateManager* controller = GameStateManager::instance(world);
    if (!controller) return "no level is being played";
    if (IsUp(controller->levelCompletedScreen) || IsUp(controller->levelFailScreen))
        return "a result screen is up";
    if (IsUp(controller->gamePauseScreen)) return "the game is paused";
    if (!GameStateManager::isGameRunning(world)) return "play has not started";
    return {};
}

std::optional<LevelScreen> LevelScreen::Capture(World& world) {
    GameStateManager* controller = GameStateManager::instance(world);
    if (!controller) return std::nullopt;
    LevelScreen s;
    PlayerPrefsManager prefs = Prefs(world);
    s.story_ = prefs.GetMap();
    // The level the loader picked: Next stores the following one before the scene is left.
    const auto loaders = world.FindObjectsOfType<LevelLoader>();
    s.level_ = !loaders.empty() ? loaders.front()->levelToLoad + 1
               : s.story_ == 2  ? prefs.GetCurrentLevelOfStoryTwo()
                                : prefs.GetCurrentLevelOfStoryOne();
    // Read without the catalogue's own accessors, which log an index out of range: a query
    // leaves no trace in the log.
    if (const GameData* data = world.State<CatalogueServices>().gameData.get()) {
        const auto& objectives =
            s.story_ == 2 ? data->levelObjectives_StoryTwo : data->levelObjectives_StoryOne;
        if ((s.story_ == 1 || s.story_ == 2) && s.level_ >= 1 &&
            static_cast<std::size_t>(s.level_) <= objectives.size())
            s.objective_ = objectives[static_cast<std::size_t>(s.level_ - 1)];
    }
    if (controller->useTimeLimit && IsUp(controller->timeBar)) {
        const Text* time = controller->timeText.Get();
        s.time_ = time ? time->text : std::string();
    }
    if (const LevelProgress* progress = LevelProgress::instance(world)) {
        s.hasProgress_ = true;
        s.wave_ = progress->index + 1;
        s.waves_ = static_cast<int>(progress->enemy.size());
        s.enemiesLeft_ = progress->remainingTotalEnemies;
        s.enemiesInWave_ = static_cast<int>(progress->currentActiveEnemies.size());
    }
    if (const GameObject* player = controller->player.Get()) {
        if (const CharacterHealth* health = player->GetComponent<CharacterHealth>()) {
            s.playerHealth_ = health->isDead() ? 0 : static_cast<int>(std::ceil(health->health));
            s.playerMaxHealth_ = static_cast<int>(std::ceil(health->maximumHealth));
        }
    }
    const GameObject* result = nullptr;
    if (IsUp(controller->levelCompletedScreen)) {
        s.result_ = "completed";
        result = controller->levelCompletedScreen.Get();
    } else if (IsUp(controller->levelFailScreen)) {
        s.result_ = "failed";
        result = controller->levelFailScreen.Get();
    }
    if (result) CollectTexts(*result, s.resultTexts_);
    return s;
}

std::string LevelScreen::ToText() const {
    std::string out = fmt::format("level: story {}, level {}\n", story_, level_);
    if (!objective_.empty()) out += "  objective " + QuoteForTerminal(objective_) + "\n";
    if (time_) out += "  time " + QuoteForTerminal(*time_) + "\n";
    if (hasProgress_) {
        if (wave_ > waves_) {
            out += fmt::format("  every wave cleared ({}), {} enemies left\n", waves_, enemiesLeft_);
        } else {
            out += fmt::format("  wave {} of {}: {} {} in it, {} left in all\n", wave_, waves_,
                               enemiesInWave_, enemiesInWave_ == 1 ? "enemy" : "enemies", enemiesLeft_);
        }
    }
    if (!playerHealth_) {
        out += "  player not in the level yet\n";
    } else if (*playerHealth_ == 0) {
        out += "  player dead\n";
    } else {
        out += fmt::format("  player health {} of {}\n", *playerHealth_, playerMaxHealth_);
    }
    if (result_) {
        out += "  result " + *result_;
        for (const auto& text : resultTexts_) out += " " + QuoteForTerminal(text);
        out += "\n";
    }
    return out;
}

nlohmann::json LevelScreen::ToJson() const {
    nlohmann::json j{{"story", story_}, {"level", level_}, {"objective", objective_}};
    j["time"] = time_ ? nlohmann::json(*time_) : nlohmann::json(nullptr);
    if (hasProgress_) {
        j["wave"] = wave_;
        j["waves"] = waves_;
        j["enemiesInWave"] = enemiesInWave_;
        j["enemiesLeft"] = enemiesLeft_;
    }
    if (playerHealth_) {
        j["playerHealth"] = *playerHealth_;
        j["playerMaxHealth"] = playerMaxHealth_;
    }
    j["result"] = result_ ? nlohmann::json(*result_) : nlohmann::json(nullptr);
    j["resultTexts"] = resultTexts_;
    return j;
}

}  // namespace overmatch
