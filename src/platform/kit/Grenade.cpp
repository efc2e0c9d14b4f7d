/*
 * Update polls game time and sets the charge off on the first frame at or past its fuse. The time
 * of activation doubles as the state: -1 means unlit, and 0 or more means lit. Once the blast has
 * run, `exploded_` keeps later frames from repeating it.
 */
#include "platform/kit/Grenade.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/HitInfo.h"

#include <algorithm>
#include <vector>

namespace overmatch {

void Grenade::Activate() {
    if (activated()) return;
    activatedAt_ = world().time();
}

void Grenade::Update() {
    if (activated() && !exploded_ && world().time() >= activatedAt_ + fuse) Explode();
}

void Grenade::Explode() {
    // Set first, so that code reached through Damage or onExplode already sees exploded() as true.
    exploded_ = true;
    const Vec3 centre = transform().position();
    if (const GameObject* original = effect.Resolve(world())) {
        world().Instantiate(*original, centre, Quat::Identity());
    } else if (!effect.IsNone()) {
        world().log().Warning("Grenade on '{}': no effect template '{}'", gameObject().Path(), effect.name());
    }
    // A character with several colliders in the blast takes it once.
    std::vector<CharacterHealth*> struck;
    for (Collider* c : world().physics().OverlapSphere(centre, radius, false)) {
        CharacterHealth* health = c->gameObject().GetComponentInParent<CharacterHealth>();
        if (health && std::find(struck.begin(), struck.end(), health) == struck.end())
            struck.push_back(health);
    }
    for (CharacterHealth* health : struck) {
        HitInfo hit;
        // No falloff with distance: with `damage` 80 and `radius` 5, a collider touched at 1 m and
        // one at 4.9 m both cost their character 80.
        hit.damage = damage;
        hit.point = centre;
        hit.attacker = Ref<GameObject>(gameObject());
        hit.target = Ref<GameObject>(health->gameObject());
        hit.type = HitType::Explosion;
        health->Damage(hit);
    }
    onExplode.Invoke();
}

}  // namespace overmatch
