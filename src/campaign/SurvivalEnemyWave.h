#pragma once
// One wave of a survival level: the places where its enemies appear, each a copy of one of the
// level's enemy templates picked at random when the wave starts.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Reflector.h"

#include <vector>

namespace overmatch {

struct SurvivalEnemyWave {
    std::vector<Ref<GameObject>> enemyPos;

    static void Reflect(Reflector<SurvivalEnemyWave>& r) {
        r.Field("enemyPos", &SurvivalEnemyWave::enemyPos);
    }
};

}  // namespace overmatch
