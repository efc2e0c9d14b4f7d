/*
 * Adds the four effect component types to the registry it is given; a further effect needs its own
 * line here.
 */
#include "platform/effects/EffectKinds.h"

#include "platform/effects/OrbitCamera.h"
#include "platform/effects/Outline.h"
#include "platform/effects/Typewriter.h"
#include "platform/effects/WaypointMover.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterEffectKinds(KindRegistry& kinds) {
    kinds.Add<WaypointMover>();
    kinds.Add<Typewriter>();
    kinds.Add<OrbitCamera>();
    kinds.Add<Outline>();
}

}  // namespace overmatch
