#pragma once
// A group of spawn places that a SurvivalMode level authors beside its placed enemies. The
// sequence places its enemies in the scene instead, so nothing reads these; they stay content
// so that a level keeps what it was authored with.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Reflector.h"

#include <vector>

namespace overmatch {

struct EnemyInsPositions {
    std::vector<Ref<GameObject>> enemyInsPoint;

    static void Reflect(Reflector<EnemyInsPositions>& r) {
        r.Field("enemyInsPoint", &EnemyInsPositions::enemyInsPoint);
    }
};

}  // namespace overmatch
