#include "GameKinds.h"

#include "DelayedReveal.h"
#include "SceneLoader.h"
#include "ads/AnalyticsEvents.h"
#include "platform/effects/EffectKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/KindRegistry.h"
#include "platform/kit/KitKinds.h"

namespace overmatch {

void RegisterGameKinds(KindRegistry& kinds) {
    RegisterEngineKinds(kinds);
    kinds.Add<AnalyticsEvents>();
    kinds.Add<DelayedReveal>();
    kinds.Add<SceneLoader>();
    RegisterKitKinds(kinds);
    RegisterEffectKinds(kinds);
}

}  // namespace overmatch
