/*
 * Hooks four callbacks into the kit's rules: a character's creation, activation and death, and the
 * crosshair. Each reads the play mode when it fires, not at installation, so one installation
 * serves campaign and battle scenes alike. A death travels from the kit through the character's
 * team flag to the match manager.
 */
#include "battle/BattleRules.h"

#include "battle/PvPEnemyType.h"
#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchManager.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/KitRules.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/ScenePlayMode.h"

#include <optional>

namespace overmatch {
namespace {

// Kept in the world's state, so each world remembers its own installation.
struct BattleRulesState {
    bool installed = false;
};

bool OutsideTheCampaign(World& world) { return ScenePlayMode::Of(world) != PlayerPrefsManager::CampaignMode; }

void OnCreated(CharacterHealth& h) {
    if (!OutsideTheCampaign(h.world())) return;
    h.health = kTeamBattleHealth;
    h.maximumHealth = kTeamBattleHealth;
    h.regeneration = kTeamBattleRegeneration;
}

// Narrower than the other rules: a mode that is neither the campaign nor team battle gets the
// health values but no protection.
void OnActivated(CharacterHealth& h) {
    if (ScenePlayMode::Of(h.world()) == PlayerPrefsManager::TeamBattleMode)
        h.ProtectFor(kSpawnProtectionSeconds);
}

void OnDeath(CharacterHealth& h) {
    World& world = h.world();
    if (!OutsideTheCampaign(world)) return;
    const PvPEnemyType* type = h.GetComponent<PvPEnemyType>();
    // Empty when the component is missing or gives no flag. A contained false is still a team, so
    // the test below asks whether a value is present, not whether it is true.
    const std::optional<bool> playerTeam = type ? type->PlayerTeamFlag() : std::nullopt;
    if (!playerTeam) {
        world.log().Info("'{}' died without a team flag; no match counts it", h.gameObject().Path());
        return;
    }
    PvPMatchManager* match = PvPMatchManager::instance(world);
    if (!match) {
        world.log().Error("'{}' died but no match manager counts it", h.gameObject().Path());
        return;
    }
    match->Died(&h.gameObject(), *playerTeam);
}

}  // namespace

void InstallBattleRules(World& world) {
    bool& installed = world.State<BattleRulesState>().installed;
    // Without this check a second call would add OnDeath again, and one death would reach the
    // match manager twice.
    if (installed) return;
    installed = true;
    KitRules& rules = world.State<KitRules>();
    rules.onCreated.Add(OnCreated);
    rules.onActivated.Add(OnActivated);
    rules.onDeath.Add(OnDeath);
    rules.crosshairVisible.Add([&world]() -> std::optional<bool> {
        // Empty, not false: in the campaign this rule gives no verdict on the crosshair.
        if (!OutsideTheCampaign(world)) return std::nullopt;
        return PvPGameStateManager::isGameRunning(world);
    });
}

}  // namespace overmatch
