/*
 * Moves the player through a row of covers as enemies die and asks the level controller for the
 * result. Deaths arrive at EnemyDead, which advances index once currentEnemies is empty and passes
 * it to StartWave. GameStarted and TakeCover run the current step again without advancing it.
 */
#include "campaign/SurvivalMode.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AISight.h"

#include <algorithm>

namespace overmatch {

SurvivalMode* SurvivalMode::instance(World& world) {
    return world.State<SurvivalModeStatics>().instance.Get();
}

// A later instance replaces an earlier one.
void SurvivalMode::Awake() { world().State<SurvivalModeStatics>().instance = this; }

void SurvivalMode::Start() { index = 0; }

void SurvivalMode::GameStarted() { StartWave(index); }

void SurvivalMode::TakeCover() { StartWave(index); }

bool SurvivalMode::MayAskForResult(std::string_view what) {
    if (resultAsked_) {
        world().log().Info("SurvivalMode on '{}': {} is not asked for: the level has its result already",
                           gameObject().Path(), what);
        return false;
    }
    // Set before the controller is looked up, so the one ask is used up even when the scene has
    // none.
    resultAsked_ = true;
    return true;
}

// With 3 covers, step 1 sends the player on from covers[0], step 2 from covers[1], and step 3 asks
// for the win. Step 0 does nothing unless covers is empty.
void SurvivalMode::StartWave(int step) {
    const int count = static_cast<int>(covers.size());
    if (step > 0 && step < count) {
        if (StopAtWaypoint* cover = covers[step - 1].Get()) {
            cover->TakeNextCover();
        } else {
            world().log().Error("SurvivalMode on '{}': cover {} names no cover point", gameObject().Path(),
                                step - 1);
        }
    } else if (step == count && MayAskForResult("the win")) {
        if (GameStateManager* controller = GameStateManager::instance(world())) {
            controller->LevelCompleted(kCompleteDelay);
        } else {
            world().log().Error(
                "SurvivalMode: the last cover is passed but the scene has no level controller");
        }
    }
}

void SurvivalMode::EnemyDead(GameObject* g) {
    // The test of g keeps a null argument from matching and erasing empty references.
    std::erase_if(currentEnemies, [g](const Ref<GameObject>& e) { return g && e.Get() == g; });
    if (!currentEnemies.empty()) return;
    index += 1;
    StartWave(index);
}

void SurvivalMode::Failed() {
    if (!MayAskForResult("the loss")) return;
    if (GameStateManager* controller = GameStateManager::instance(world())) {
        controller->LevelFailed(kFailDelay);
    } else {
        world().log().Error("SurvivalMode: the player died but the scene has no level controller");
    }
}

void SurvivalMode::ActiveEnemySight() {
    for (const Ref<GameObject>& e : currentEnemies) {
        if (GameObject* o = e.Get()) {
            if (AISight* sight = o->GetComponent<AISight>()) sight->SetEnabled(true);
        }
    }
}

}  // namespace overmatch
