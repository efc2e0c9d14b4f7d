/*
 * Decides what the gun could hit by casting its own ray from the muzzle to an aim point, and picks
 * the nearest such target. Both searches make one pass over their list, skip what is gone or
 * inactive, and share the private InSight test. Nearness is measured from the player's position,
 * while range is measured from the muzzle.
 */
#include "terminal/PlayerSight.h"

#include "platform/engine/physics/Collider.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "terminal/LevelActors.h"

namespace overmatch {

bool PlayerSight::InSight(const CharacterHealth& enemy) const {
    const GameObject& target = enemy.gameObject();
    const CharacterMotor* motor = target.GetComponent<CharacterMotor>();
    // Without a motor there is no aim point, so the object's position serves.
    return InSight(target, motor ? motor->aimPoint() : target.transform().position());
}

bool PlayerSight::InSight(const GameObject& target, const Vec3& aim) const {
    const Vec3 from = gun_.muzzlePosition();
    const Vec3 toTarget = aim - from;
    const float distance = toTarget.Length();
    if (distance > gun_.range) return false;
    // In sight when the shot would meet the enemy itself, or nothing before reaching it.
    const std::optional<RaycastHit> hit = gun_.CastRay(from, toTarget);
    // For an aim point 10 away, a wall hit at 12 does not block, a crate hit at 6 does, and a hit
    // at 9.6 counts if the collider belongs to the target or something below it.
    return !hit || hit->distance > distance || hit->collider->transform().IsChildOf(target.transform());
}

CharacterHealth* PlayerSight::Nearest(const std::vector<Ref<CharacterHealth>>& enemies) const {
    const Vec3 here = player_.transform().position();
    CharacterHealth* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<CharacterHealth>& ref : enemies) {
        CharacterHealth* enemy = ref.Get();
        if (!enemy || enemy->isDead() || !enemy->gameObject().activeInHierarchy()) continue;
        const float d = Vec3::Distance(enemy->transform().position(), here);
        // Distance is compared before sight, so a ray is cast only for an enemy that would become
        // the nearest. On a tie the earlier one stays.
        if (nearest && !(d < nearestDistance)) continue;
        if (!InSight(*enemy)) continue;
        nearest = enemy;
        nearestDistance = d;
    }
    return nearest;
}

Component* PlayerSight::NearestActor(const std::vector<Ref<GameObject>>& wave) const {
    const Vec3 here = player_.transform().position();
    Component* nearest = nullptr;
    float nearestDistance = 0;
    for (const Ref<GameObject>& ref : wave) {
        GameObject* object = ref.Get();
        if (!object || !object->activeInHierarchy()) continue;
        Component* actor = ShootableActorOf(*object);
        if (!actor || IsDestroyedActor(*actor)) continue;
        // Distance and aim are taken from the actor's own object, not from the wave's entry.
        const GameObject& target = actor->gameObject();
        const float d = Vec3::Distance(target.transform().position(), here);
        if (nearest && !(d < nearestDistance)) continue;
        if (!InSight(target, ActorAimPoint(target))) continue;
        nearest = actor;
        nearestDistance = d;
    }
    return nearest;
}

}  // namespace overmatch
