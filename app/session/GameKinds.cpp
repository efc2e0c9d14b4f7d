/*
 * Adds the component kinds of the engine, the kit, the effects and the game's subsystems to the
 * registry it is given, which GameSession does before it builds its world.
 */
#include "GameKinds.h"

#include "DelayedReveal.h"
#include "SceneLoader.h"
#include "actors/ActorKinds.h"
#include "ads/AdvertKinds.h"
#include "battle/BattleKinds.h"
#include "campaign/CampaignKinds.h"
#include "localization/LocalizationKinds.h"
#include "menus/MenuKinds.h"
#include "platform/effects/EffectKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/kit/KitKinds.h"

namespace overmatch {

void RegisterGameKinds(KindRegistry& kinds) {
    RegisterEngineKinds(kinds);
    RegisterKitKinds(kinds);
    RegisterEffectKinds(kinds);
    RegisterAdvertKinds(kinds);
    RegisterCampaignKinds(kinds);
    RegisterActorKinds(kinds);
    RegisterMenuKinds(kinds);
    RegisterBattleKinds(kinds);
    RegisterLocalizationKinds(kinds);
    // These two live beside this function and not in a subsystem's folder, so they are added
    // singly.
    kinds.Add<DelayedReveal>();
    kinds.Add<SceneLoader>();
}

}  // namespace overmatch
