#pragma once
// One wave of a campaign level's enemies: objects placed in the level, inactive until their
// wave starts. An explosive may stand in a wave; its destruction counts as a kill.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Reflector.h"

#include <vector>

namespace overmatch {

struct EnemyWave {
    std::vector<Ref<GameObject>> enemyWave;

    static void Reflect(Reflector<EnemyWave>& r) { r.Field("enemyWave", &EnemyWave::enemyWave); }
};

}  // namespace overmatch
