#include "actors/ActorKinds.h"

#include "actors/BulletFollow.h"
#include "actors/Cat.h"
#include "actors/CoverTexture.h"
#include "actors/Drone.h"
#include "actors/DroneBullet.h"
#include "actors/DummyFighter.h"
#include "actors/EnableNextPosition.h"
#include "actors/EnemyShoot.h"
#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "actors/LastBulletEffect.h"
#include "actors/LevelContentAnim.h"
#include "actors/LookAt.h"
#include "actors/Monster.h"
#include "actors/SCLevel01.h"
#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "actors/TyreRotation.h"
#include "actors/dronehealth.h"
#include "actors/goli.h"
#include "actors/shoot.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterActorKinds(KindRegistry& kinds) {
    kinds.Add<EnableNextPosition>();
    kinds.Add<EnemyShoot>();
    kinds.Add<SCLevel01>();
    kinds.Add<SlowMotionAbility>();
    kinds.Add<StopAtWaypoint>();
    kinds.Add<Drone>();
    kinds.Add<shoot>();
    kinds.Add<Monster>();
    kinds.Add<DroneBullet>();
    kinds.Add<goli>();
    kinds.Add<dronehealth>();
    kinds.Add<ExplosiveObjects>();
    kinds.Add<GrenadeTrigger>();
    kinds.Add<TyreRotation>();
    kinds.Add<LastBulletEffect>();
    kinds.Add<BulletFollow>();
    kinds.Add<LookAt>();
    kinds.Add<CoverTexture>();
    kinds.Add<DummyFighter>();
    kinds.Add<LevelContentAnim>();
    kinds.Add<Cat>();
}

}  // namespace overmatch
