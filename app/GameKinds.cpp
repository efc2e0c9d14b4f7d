/*
 * Fills a KindRegistry with the classes that content may use: the engine's, the kit's and the
 * effects' through one call each, and the game's own one by one. RunPlay calls it on a new
 * registry before it installs the game content.
 */
#include "GameKinds.h"

#include "DelayedReveal.h"
#include "SceneLoader.h"
#include "actors/EnableNextPosition.h"
#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsEvents.h"
#include "ads/CustomBannerAd.h"
#include "campaign/GameDifficultyMenu.h"
#include "campaign/GameStateManager.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LeveFailWaitRadial.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelObjective.h"
#include "campaign/LevelProgress.h"
#include "platform/effects/EffectKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/KindRegistry.h"
#include "platform/kit/KitKinds.h"

namespace overmatch {

// A new game class needs its own Add line here. The engine's group goes first, and the game's own
// classes are split around the kit and effects groups.
void RegisterGameKinds(KindRegistry& kinds) {
    RegisterEngineKinds(kinds);
    kinds.Add<AnalyticsEvents>();
    kinds.Add<AdsManager>();
    kinds.Add<CustomBannerAd>();
    kinds.Add<DelayedReveal>();
    kinds.Add<SceneLoader>();
    RegisterKitKinds(kinds);
    RegisterEffectKinds(kinds);
    kinds.Add<LevelLoader>();
    kinds.Add<LevelProgress>();
    kinds.Add<LevelObjective>();
    kinds.Add<GameDifficultyMenu>();
    kinds.Add<StopAtWaypoint>();
    kinds.Add<SlowMotionAbility>();
    kinds.Add<EnableNextPosition>();
    kinds.Add<GameStateManager>();
    kinds.Add<LevelManager>();
    kinds.Add<InfoDialoge>();
    kinds.Add<LeveFailWaitRadial>();
}

}  // namespace overmatch
