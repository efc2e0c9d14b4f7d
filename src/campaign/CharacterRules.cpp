#include "campaign/CharacterRules.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/KitRules.h"
#include "profile/ProfileServices.h"
#include "profile/ScenePlayMode.h"

#include <array>
#include <optional>

namespace overmatch {
namespace {

constexpr float kPlayerHealth = 400;

struct DifficultyHealth {
    float playerRegeneration;
    float otherHealth;
};
// By the stored difficulty: easy, medium, hard, impossible. Others never regenerate.
constexpr std::array<DifficultyHealth, 4> kByDifficulty{{{7, 120}, {4, 150}, {2, 200}, {1, 250}}};
// An odd stored value: the player keeps its own regeneration, the others get medium's health.
constexpr float kUnknownDifficultyOtherHealth = 150;

// Content may be installed into a world more than once; the hooks only append, so a second set
// of the rules would count every death twice.
struct CharacterRulesState {
    bool installed = false;
};

void SetHealth(CharacterHealth& h, float value, std::optional<float> regeneration) {
    h.health = value;
    h.maximumHealth = value;
    if (regeneration) h.regeneration = *regeneration;
}

void OnCreated(CharacterHealth& h) {
    if (ScenePlayMode::Of(h.world()) != PlayerPrefsManager::CampaignMode) return;
    const int difficulty = Prefs(h.world()).GetGameDifficulty();
    const bool known = difficulty >= 0 && difficulty < static_cast<int>(kByDifficulty.size());
    if (!known)
        h.world().log().Warning("GameDifficulty {} is none of the four; characters get the default health",
                                difficulty);
    if (h.isPlayer()) {
        SetHealth(h, kPlayerHealth,
                  known ? std::optional<float>(kByDifficulty[difficulty].playerRegeneration) : std::nullopt);
    } else {
        SetHealth(h, known ? kByDifficulty[difficulty].otherHealth : kUnknownDifficultyOtherHealth, 0.0f);
    }
}

void OnDeath(CharacterHealth& h) {
    World& world = h.world();
    if (ScenePlayMode::Of(world) != PlayerPrefsManager::CampaignMode) {
        world.log().Info("'{}' died outside the campaign; no level progress counts it",
                         h.gameObject().Path());
        return;
    }
    LevelProgress* progress = LevelProgress::instance(world);
    if (!progress) {
        world.log().Error("'{}' died but the level has no progress to count it", h.gameObject().Path());
        return;
    }
    if (h.isPlayer()) {
        progress->Failed();
    } else {
        progress->EnemyDead(&h.gameObject());
    }
}

}  // namespace

void InstallCharacterRules(World& world) {
    bool& installed = world.State<CharacterRulesState>().installed;
    if (installed) return;
    installed = true;
    KitRules& rules = world.State<KitRules>();
    rules.onCreated.Add(OnCreated);
    rules.onDeath.Add(OnDeath);
    // In the campaign the crosshair shows only while the player is in play; outside it, only
    // while a match runs, which team battle's rule, added later, answers instead.
    rules.crosshairVisible.Add([&world] {
        return ScenePlayMode::Of(world) == PlayerPrefsManager::CampaignMode &&
               GameStateManager::isGameRunning(world);
    });
    rules.playerName.Add([&world] { return Prefs(world).GetPlayerName(); });
}

}  // namespace overmatch
