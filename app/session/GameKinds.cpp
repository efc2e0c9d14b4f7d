#include "GameKinds.h"

#include "DelayedReveal.h"
#include "SceneLoader.h"
#include "actors/EnableNextPosition.h"
#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "ads/AdsManager.h"
#include "ads/AdvertControls.h"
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
#include "menus/CharacterTest.h"
#include "menus/EnergyBar.h"
#include "menus/EnvPatchLoader.h"
#include "menus/GearSelection.h"
#include "menus/HideSceneObject.h"
#include "menus/LevelSelect.h"
#include "menus/MainMenu.h"
#include "menus/NameManager.h"
#include "menus/OnOffManager.h"
#include "menus/PrivacyPolicy.h"
#include "menus/RateUs.h"
#include "menus/Settings.h"
#include "menus/SkyboxManager.h"
#include "menus/SliderSettings.h"
#include "menus/SlidersScript.h"
#include "menus/Splash.h"
#include "menus/TimeTesting.h"
#include "menus/Tips.h"
#include "menus/TopBarScript.h"
#include "platform/effects/EffectKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/kit/KitKinds.h"

namespace overmatch {

void RegisterGameKinds(KindRegistry& kinds) {
    RegisterEngineKinds(kinds);
    kinds.Add<AnalyticsEvents>();
    kinds.Add<AdsManager>();
    kinds.Add<AdvertControls>();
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
    kinds.Add<TopBarScript>();
    kinds.Add<GearSelection>();
    kinds.Add<LevelSelect>();
    kinds.Add<MainMenu>();
    kinds.Add<Splash>();
    kinds.Add<PrivacyPolicy>();
    kinds.Add<NameManager>();
    kinds.Add<EnergyBar>();
    kinds.Add<TimeTesting>();
    kinds.Add<RateUs>();
    kinds.Add<Tips>();
    kinds.Add<OnOffManager>();
    kinds.Add<HideSceneObject>();
    kinds.Add<CharacterTest>();
    kinds.Add<Settings>();
    kinds.Add<SlidersScript>();
    kinds.Add<SliderSettings>();
    kinds.Add<SkyboxManager>();
    kinds.Add<EnvPatchLoader>();
}

}  // namespace overmatch
