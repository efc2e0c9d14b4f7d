#include "campaign/LevelProgress.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "profile/ProfileServices.h"

#include <algorithm>
#include <string>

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
    if (mode == GameMode::SurvivalMode) {
        // A cover beyond the lap is never the running wave's: the player walks past it.
        const int lap = SurvivalLap();
        if (lap < static_cast<int>(covers.size())) {
            world().log().Warning(
                "LevelProgress on '{}': {} covers but {} survival waves; the run starts over after the last "
                "wave and passes the covers beyond it",
                gameObject().Path(), covers.size(), enemyIns.size());
            for (int c = lap; c < static_cast<int>(covers.size()); ++c) ArmCover(c, false);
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
        StartSurvivalWave(wave);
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

int LevelProgress::SurvivalLap() const {
    const int waves = static_cast<int>(enemyIns.size());
    const int coverCount = static_cast<int>(covers.size());
    return waves > 0 && waves < coverCount ? waves : coverCount;
}

void LevelProgress::StartSurvivalWave(int wave) {
    if (wave < 0) {
        world().log().Error("LevelProgress: there is no survival wave {}", wave);
        return;
    }
    if (wave < static_cast<int>(enemyIns.size())) SpawnSurvivalWave(wave);
    // Without covers nothing moves the player on, and no lap comes round to start over.
    if (covers.empty()) {
        if (wave == 0)
            world().log().Warning(
                "LevelProgress on '{}': a survival level without covers; the player stays "
                "where it stands and the waves do not start over",
                gameObject().Path());
        return;
    }
    const int lap = SurvivalLap();
    if (wave == 0) {
        ArmCover(0, true);
    } else if (wave < lap) {
        ArmCover(wave, true);
        ArmCover(wave - 1, false);
        if (StopAtWaypoint* cover = covers[wave - 1].Get()) cover->TakeNextCover();
    } else if (wave == lap) {
        index = 0;
        if (StopAtWaypoint* first = covers.front().Get()) first->TakeNextCover();
        StartSurvivalWave(0);
    }
}

void LevelProgress::SpawnSurvivalWave(int wave) {
    Log& log = world().log();
    if (enemyTemplates.empty()) {
        log.Warning(
            "LevelProgress on '{}': survival wave {} spawns nothing: the level has no enemy templates",
            gameObject().Path(), wave);
        return;
    }
    const std::vector<Ref<GameObject>> places = enemyIns[wave].enemyPos;
    for (std::size_t p = 0; p < places.size(); ++p) {
        const GameObject* place = places[p].Get();
        if (!place) {
            log.Error("LevelProgress on '{}': survival wave {} has no place at entry {}", gameObject().Path(),
                      wave, p);
            continue;
        }
        const int pick = world().random().Range(0, static_cast<int>(enemyTemplates.size()));
        GameObject* original = enemyTemplates[pick].Resolve(world());
        if (!original) {
            log.Error("LevelProgress on '{}': no enemy template '{}' to spawn", gameObject().Path(),
                      enemyTemplates[pick].name());
            continue;
        }
        GameObject& copy = world().Instantiate(*original, place->transform().position(), Quat::Identity(),
                                               &gameObject().transform());
        // Numbered, so that each copy has a path of its own among the dead of earlier waves.
        copy.SetName(original->name() + "_" + std::to_string(++spawned_));
        // The wave stands blind until the player reaches its cover.
        if (AISight* sight = copy.GetComponent<AISight>()) sight->SetEnabled(false);
        currentActiveEnemies.emplace_back(copy);
    }
}

void LevelProgress::ArmCover(int cover, bool value) {
    StopAtWaypoint* point = covers[cover].Get();
    if (!point) {
        world().log().Error("LevelProgress on '{}': cover {} names no cover point", gameObject().Path(),
                            cover);
        return;
    }
    for (BoxCollider* volume : point->gameObject().GetComponentsInChildren<BoxCollider>(true))
        volume->SetEnabled(value);
}

void LevelProgress::GameStarted() { StartWave(index); }

void LevelProgress::EnemyDead(GameObject* g) {
    enemyKilledCounter += 1;
    Prefs(world()).SetEnemyKilled(1);
    if (mode == GameMode::SurvivalMode) {
        // Survival's copies are counted in no total, and a new copy is spawned for every wave.
        if (g) Remove(currentActiveEnemies, g);
    } else if (g && Holds(currentActiveEnemies, g)) {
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
    if (GameStateManager* controller = GameStateManager::instance(world())) {
        if (mode == GameMode::SurvivalMode) {
            controller->SurvivalComplete(kFailDelay, enemyKilledCounter);
        } else {
            controller->LevelFailed(kFailDelay);
        }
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
