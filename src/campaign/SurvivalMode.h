#pragma once
// A simpler cover-to-cover sequence than a survival run: enemies placed in the scene, and each
// time none of them is left alive the player moves on to the next cover; the level is won
// once the last cover is passed. The level's events call its handlers (a death bound to
// EnemyDead, a control to GameStarted or TakeCover).
//
// It asks the level controller for one result only: the win, or the loss through Failed,
// whichever comes first; later asks are logged and dropped.

#include "actors/StopAtWaypoint.h"
#include "campaign/EnemyInsPositions.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class SurvivalMode;
class World;

// Program-run statics: world.State<SurvivalModeStatics>().
struct SurvivalModeStatics {
    Ref<SurvivalMode> instance;  // the newest created; empty once it is destroyed
};

class SurvivalMode : public Component {
public:
    static constexpr std::string_view kKindName = "SurvivalMode";
    static constexpr float kCompleteDelay = 4.0f;
    static constexpr float kFailDelay = 3.5f;

    static SurvivalMode* instance(World& world);

    std::vector<Ref<StopAtWaypoint>> covers;
    std::vector<EnemyInsPositions> enemy;
    std::vector<Ref<GameObject>> currentEnemies;  // emptied as they die, never refilled
    int index = 0;                                // the current step

    void Awake() override;
    void Start() override;

    void GameStarted();
    void TakeCover();
    // Step 1 and on send the player from the cover before on; the step past the last cover wins.
    void StartWave(int step);
    void EnemyDead(GameObject* g);
    void Failed();
    void ActiveEnemySight();

    static void Reflect(Reflector<SurvivalMode>& r) {
        r.Field("covers", &SurvivalMode::covers)
            .Field("enemy", &SurvivalMode::enemy)
            .Field("currentEnemies", &SurvivalMode::currentEnemies)
            .Live("index", &SurvivalMode::index)
            .Handler("GameStarted", &SurvivalMode::GameStarted)
            .Handler("TakeCover", &SurvivalMode::TakeCover)
            .Handler("StartWave", &SurvivalMode::StartWave)
            .Handler("EnemyDead", &SurvivalMode::EnemyDead)
            .Handler("Failed", &SurvivalMode::Failed)
            .Handler("ActiveEnemySight", &SurvivalMode::ActiveEnemySight);
    }

private:
    // Logs and returns false when a result was asked for already.
    bool MayAskForResult(std::string_view what);

    bool resultAsked_ = false;
};

}  // namespace overmatch
