#include "campaign/LevelProgress.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "profile/ProfileServices.h"

#include <algorithm>

namespace overmatch {
namespace {

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* g) {
    return std::any_of(list.begin(), list.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
}

void Remove(std::vector<Ref<GameObject>>& list, const GameObject* g) {
    std::erase_if(list, [g](const Ref<GameObject>& r) { return r.Get() == g; });
}

}  // namespace

LevelProgress* LevelProgress::instance(World& world) {
    return world.State<LevelProgressStatics>().instance.Get();
}

void LevelProgress::Awake() { world().State<LevelProgressStatics>().instance = this; }

void LevelProgress::Start() {
    index = 0;
    enemyKilledCounter = 0;
    for (std::size_t w = 0; w < enemy.size(); ++w) {
        for (std::size_t e = 0; e < enemy[w].enemyWave.size(); ++e) {
            if (GameObject* o = enemy[w].enemyWave[e].Get()) {
                o->SetActive(false);
            } else {
                world().log().Error("LevelProgress on '{}': wave {} has no enemy at entry {}",
                                    gameObject().Path(), w, e);
            }
        }
    }
    StartWave(0);
    // Each enemy counts once, even if content names it in two places.
    for (const EnemyWave& wave : enemy) {
        for (const Ref<GameObject>& e : wave.enemyWave) {
            if (!e || Holds(currentTotalEnemies, e.Get())) continue;
            remainingTotalEnemies += 1;
            currentTotalEnemies.push_back(e);
        }
    }
    CheckLastEnemy();
}

void LevelProgress::StartWave(int wave) {
    if (mode == GameMode::SurvivalMode) {
        world().log().Warning("LevelProgress: survival waves are not run yet; StartWave({}) does nothing",
                              wave);
        return;
    }
    const int waves = static_cast<int>(enemy.size());
    if (wave < 0) {
        world().log().Error("LevelProgress: there is no wave {}", wave);
        return;
    }
    // Kills after the win (an explosive counted late) move past the last wave: nothing to do.
    if (wave > waves) return;
    if (wave == waves) {
        if (GameStateManager* controller = GameStateManager::instance(world())) {
            controller->LevelCompleted(kCompleteDelay);
        } else {
            world().log().Error(
                "LevelProgress: the last wave is cleared but the scene has no level controller");
        }
        return;
    }
    // A copy: the enemies' activation hooks run in the middle of this walk.
    const std::vector<Ref<GameObject>> enemies = enemy[wave].enemyWave;
    for (const Ref<GameObject>& e : enemies) {
        GameObject* o = e.Get();
        if (!o || Holds(killed_, o)) continue;
        if (!Holds(currentActiveEnemies, o)) currentActiveEnemies.push_back(e);
        o->SetActive(true);
        if (AISight* sight = o->GetComponent<AISight>()) sight->SetEnabled(true);
        // Once the player holds a cover, a wave that starts (its predecessor cleared, or
        // scripting) opens fire at once instead of waiting for the next cover.
        if (fightBegun_) {
            if (AIFighterBrain* brain = o->GetComponent<AIFighterBrain>()) brain->SetEnabled(true);
        }
    }
    // A wave whose enemies all died before it started is over as soon as it starts.
    if (currentActiveEnemies.empty()) {
        index = wave + 1;
        StartWave(index);
    }
}

void LevelProgress::GameStarted() { StartWave(index); }

void LevelProgress::EnemyDead(GameObject* g) {
    enemyKilledCounter += 1;
    Prefs(world()).SetEnemyKilled(1);
    if (g && Holds(currentActiveEnemies, g)) {
        remainingTotalEnemies -= 1;
        Remove(currentActiveEnemies, g);
        Remove(currentTotalEnemies, g);
        killed_.push_back(g);
    } else if (g && Holds(currentTotalEnemies, g)) {
        // An enemy of a wave still to come (scripting woke it early): it is dead for good, so
        // its wave must not bring it back and the last-enemy pick must not choose it.
        remainingTotalEnemies -= 1;
        Remove(currentTotalEnemies, g);
        killed_.push_back(g);
    }
    if (currentActiveEnemies.empty()) {
        index += 1;
        StartWave(index);
    }
    CheckLastEnemy();
}

void LevelProgress::CheckLastEnemy() {
    if (remainingTotalEnemies > 1) return;
    isLastEnemy = true;
    if (!lastEnemy && !currentTotalEnemies.empty()) lastEnemy = currentTotalEnemies.front();
}

void LevelProgress::Failed() {
    if (mode == GameMode::SurvivalMode) {
        world().log().Warning("LevelProgress: the survival result is not run yet; Failed does nothing");
        return;
    }
    if (GameStateManager* controller = GameStateManager::instance(world())) {
        controller->LevelFailed(kFailDelay);
    } else {
        world().log().Error("LevelProgress: the player died but the scene has no level controller");
    }
}

void LevelProgress::ActiveEnemySight() {
    fightBegun_ = true;
    const std::vector<Ref<GameObject>> enemies = currentActiveEnemies;
    for (const Ref<GameObject>& e : enemies) {
        GameObject* o = e.Get();
        if (!o) continue;
        if (AISight* sight = o->GetComponent<AISight>()) sight->SetEnabled(true);
        if (AIFighterBrain* brain = o->GetComponent<AIFighterBrain>()) brain->SetEnabled(true);
    }
}

void LevelProgress::CoverTaken(GameObject* coverPlayer, bool value) {
    inCover = value;
    player = coverPlayer;
}

void LevelProgress::CoverTaken(bool value) { inCover = value; }

void LevelProgress::SwitchPosition() {
    const int count = static_cast<int>(covers.size());
    const int next = coverIndex != 0 ? coverIndex - 1 : coverIndex + 1;
    StopAtWaypoint* from = coverIndex >= 0 && coverIndex < count ? covers[coverIndex].Get() : nullptr;
    StopAtWaypoint* to = next >= 0 && next < count ? covers[next].Get() : nullptr;
    if (!from || !to) {
        world().log().Error("LevelProgress: cannot switch from cover {} to cover {} ({} covers)", coverIndex,
                            next, count);
        return;
    }
    if (BoxCollider* volume = from->GetComponent<BoxCollider>()) volume->SetEnabled(false);
    to->TakeNextCover();
    coverIndex = next;
    inCover = true;
}

int LevelProgress::CoverReached() const {
    for (std::size_t i = covers.size(); i-- > 0;) {
        const StopAtWaypoint* cover = covers[i].Get();
        if (cover && cover->player) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace overmatch
