#pragma once
// The progress of one campaign level: its enemies in waves, the kill counts, the rule that
// wins the level once the last wave is cleared, the last-enemy pick for the slow-motion shot,
// and the cover points the player moves between. One per level object; the progress of the
// running level is `instance`. Survival levels use the same component with `mode`
// SurvivalMode: each wave is spawned from the enemy templates at its places, the player moves
// on from cover to cover as waves are cleared, the run starts over after the last cover, and
// only the player's death ends it, paid per kill.
//
// Depends on the level controller (GameStateManager) for the win and the loss, and on the
// shooter kit's sight and fighter brain of the enemies.

#include "actors/StopAtWaypoint.h"
#include "campaign/EnemyWave.h"
#include "campaign/SurvivalEnemyWave.h"
#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/LevelProgressGameMode.h"

#include <span>
#include <string_view>
#include <vector>

namespace overmatch {

class LevelProgress;
class World;

// Program-run statics: world.State<LevelProgressStatics>().
struct LevelProgressStatics {
    Ref<LevelProgress> instance;  // the newest level progress created; empty once it is destroyed
};

// Content may name the mode ("SurvivalMode") as well as give its value.
inline constexpr EnumEntry<LevelProgressGameMode> kLevelProgressGameModeNames[] = {
    {"NormalMode", LevelProgressGameMode::NormalMode},
    {"SurvivalMode", LevelProgressGameMode::SurvivalMode},
};
constexpr std::span<const EnumEntry<LevelProgressGameMode>> EnumNameTable(LevelProgressGameMode) {
    return kLevelProgressGameModeNames;
}

class LevelProgress : public Component {
public:
    using GameMode = LevelProgressGameMode;
    static constexpr std::string_view kKindName = "LevelProgress";
    // Seconds from the player's death to the failed screen.
    static constexpr float kFailDelay = 3.2f;
    // Seconds from the last wave's clearing to the completed screen.
    static constexpr float kCompleteDelay = 4.0f;

    // The progress of the running level, or null when this run has none.
    static LevelProgress* instance(World& world);

    GameMode mode = GameMode::NormalMode;
    std::vector<Ref<StopAtWaypoint>> covers;
    std::vector<EnemyWave> enemy;
    // Survival mode's waves, in order, and the templates its enemies are copies of.
    std::vector<SurvivalEnemyWave> enemyIns;
    std::vector<TemplateRef> enemyTemplates;

    // Live state, empty and 0 when the level scene loads.
    std::vector<Ref<GameObject>> currentActiveEnemies;  // of the running wave, still alive
    std::vector<Ref<GameObject>> currentTotalEnemies;   // of all waves, still alive
    Ref<GameObject> lastEnemy;
    int index = 0;  // the running wave
    int enemyKilledCounter = 0;
    bool inCover = false;
    int coverIndex = 0;  // the cover SwitchPosition moves from
    int remainingTotalEnemies = 0;
    Ref<GameObject> player;
    bool isLastEnemy = false;  // at most one enemy remains

    void Awake() override;
    void Start() override;

    // A character other than the player died, or an explosive of the level was destroyed.
    void EnemyDead(GameObject* g);
    // The player died.
    void Failed();
    void StartWave(int wave);
    void GameStarted();
    // The player reached a cover: the running wave starts to see and fight, and so does every
    // wave that starts from now on.
    void ActiveEnemySight();
    // The last cover the player's character has reached, counted from 0; -1 before the first.
    int CoverReached() const;
    void CoverTaken(GameObject* coverPlayer, bool value);
    void CoverTaken(bool value);
    void SwitchPosition();

    static void Reflect(Reflector<LevelProgress>& r) {
        r.Field("mode", &LevelProgress::mode)
            .Field("covers", &LevelProgress::covers)
            .Field("enemy", &LevelProgress::enemy)
            .Field("enemyIns", &LevelProgress::enemyIns)
            .Field("enemyTemplates", &LevelProgress::enemyTemplates)
            .Live("index", &LevelProgress::index)
            .Live("currentActiveEnemies", &LevelProgress::currentActiveEnemies)
            .Live("enemyKilledCounter", &LevelProgress::enemyKilledCounter)
            .Live("remainingTotalEnemies", &LevelProgress::remainingTotalEnemies)
            .Live("isLastEnemy", &LevelProgress::isLastEnemy)
            .Live("lastEnemy", &LevelProgress::lastEnemy)
            .Live("coverReached", &LevelProgress::CoverReached)
            .Live("coverIndex", &LevelProgress::coverIndex)
            .Live("inCover", &LevelProgress::inCover)
            .Live("player", &LevelProgress::player)
            .Handler("EnemyDead", &LevelProgress::EnemyDead)
            .Handler("Failed", &LevelProgress::Failed)
            .Handler("StartWave", &LevelProgress::StartWave)
            .Handler("GameStarted", &LevelProgress::GameStarted)
            .Handler("ActiveEnemySight", &LevelProgress::ActiveEnemySight)
            .Handler("CoverTaken", static_cast<void (LevelProgress::*)(bool)>(&LevelProgress::CoverTaken))
            .Handler("SwitchPosition", &LevelProgress::SwitchPosition);
    }

private:
    void CheckLastEnemy();
    void StartSurvivalWave(int wave);
    void SpawnSurvivalWave(int wave);
    // The cover's box colliders, its own and those below it.
    void ArmCover(int cover, bool value);
    // The number of covers a survival run goes round: a cover beyond the last wave has no
    // enemy to fight, so the run starts over after the last wave instead of stopping there.
    int SurvivalLap() const;
    // Every enemy counted dead, in its wave or before it started: no wave start brings one back.
    std::vector<Ref<GameObject>> killed_;
    // The player has reached a first cover: the fight is on, and each wave fights as it starts.
    bool fightBegun_ = false;
    // Survival copies spawned so far, which numbers each copy's name.
    int spawned_ = 0;
};

}  // namespace overmatch
