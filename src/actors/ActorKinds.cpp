/*
 * Fills the caller's registry with five component kinds, one Add per type; a new kind needs its
 * header included above and its own Add here.
 */
#include "actors/ActorKinds.h"

#include "actors/EnableNextPosition.h"
#include "actors/EnemyShoot.h"
#include "actors/SCLevel01.h"
#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterActorKinds(KindRegistry& kinds) {
    kinds.Add<EnableNextPosition>();
    kinds.Add<EnemyShoot>();
    kinds.Add<SCLevel01>();
    kinds.Add<SlowMotionAbility>();
    kinds.Add<StopAtWaypoint>();
}

}  // namespace overmatch
