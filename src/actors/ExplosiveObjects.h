#pragma once
// A shootable vehicle: every gunshot that meets one of its colliders, wherever it sits in the
// vehicle's tree, takes `damageScale` off its health. When none is left it sets off its
// grenade, stops on its path, drops, stops its wheels and loses its highlight; 2 s later it
// counts as a killed enemy of the level. Hits after that do nothing.

#include "actors/TyreRotation.h"
#include "platform/effects/Outline.h"
#include "platform/effects/WaypointMover.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/Grenade.h"

#include <string_view>
#include <vector>

namespace overmatch {

class ExplosiveObjects : public Component {
public:
    static constexpr std::string_view kKindName = "ExplosiveObjects";
    static constexpr double kCountDelay = 2;  // seconds from the destruction to the kill

    Ref<Grenade> grenade;
    Ref<Rigidbody> rb;
    Ref<Outline> outline;
    Ref<WaypointMover> pathMover;
    std::vector<Ref<TyreRotation>> rotaionsObj;
    int health = 100;
    int damageScale = 10;
    int currentHealth = 100;
    bool destroyed = false;
    bool isDead = false;

    void Start() override;

    // One gunshot.
    void OnHitGrenade();
    // The destruction counts as a kill.
    void Destroyed();
    // Bound in level content: the vehicle's escape loses the level.
    void LevelFailed();

    static void Reflect(Reflector<ExplosiveObjects>& r) {
        r.Field("grenade", &ExplosiveObjects::grenade)
            .Field("rb", &ExplosiveObjects::rb)
            .Field("outline", &ExplosiveObjects::outline)
            .Field("pathMover", &ExplosiveObjects::pathMover)
            .Field("rotaionsObj", &ExplosiveObjects::rotaionsObj)
            .Field("health", &ExplosiveObjects::health)
            .Field("damageScale", &ExplosiveObjects::damageScale)
            .Live("currentHealth", &ExplosiveObjects::currentHealth)
            .Live("destroyed", &ExplosiveObjects::destroyed)
            .Live("isDead", &ExplosiveObjects::isDead)
            .Handler("OnHitGrenade", &ExplosiveObjects::OnHitGrenade)
            .Handler("LevelFailed", &ExplosiveObjects::LevelFailed);
    }
};

}  // namespace overmatch
