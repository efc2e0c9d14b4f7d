/*
 * Hands the kit's component types to a KindRegistry in a single explicit call, so nothing here
 * registers itself at program start.
 */
#include "platform/kit/KitKinds.h"

#include "platform/engine/content/KindRegistry.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AICoverPoint.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Crosshair.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/Gun.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/NameLabel.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "platform/kit/WeaponInventory.h"

namespace overmatch {

// The type is the only thing passed to Add, so what describes a kind has to come from the class
// itself, as `kKindName` and `Reflect` do in Gun or HealthBar. A further kind needs both its
// include above and its own line here.
void RegisterKitKinds(KindRegistry& kinds) {
    kinds.Add<CharacterHealth>();
    kinds.Add<ActorSide>();
    kinds.Add<CharacterMotor>();
    kinds.Add<PlayerInput>();
    kinds.Add<PlayerController>();
    kinds.Add<WeaponInventory>();
    kinds.Add<WaypointList>();
    kinds.Add<AIWaypoints>();
    kinds.Add<AIMovement>();
    kinds.Add<AISight>();
    kinds.Add<AIAim>();
    kinds.Add<AIFighterBrain>();
    kinds.Add<AICover>();
    kinds.Add<AICoverPoint>();
    kinds.Add<Gun>();
    kinds.Add<FollowCamera>();
    kinds.Add<HealthBar>();
    kinds.Add<AmmoDisplay>();
    kinds.Add<Crosshair>();
    kinds.Add<NameLabel>();
}

}  // namespace overmatch
