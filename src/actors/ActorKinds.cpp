#include "actors/ActorKinds.h"

#include "actors/EnableNextPosition.h"
#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterActorKinds(KindRegistry& kinds) {
    kinds.Add<EnableNextPosition>();
    kinds.Add<SlowMotionAbility>();
    kinds.Add<StopAtWaypoint>();
}

}  // namespace overmatch
