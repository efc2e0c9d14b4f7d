#include "terminal/PlayerSight.h"

#include "platform/engine/physics/Collider.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

namespace overmatch {

bool PlayerSight::InSight(const CharacterHealth& enemy) const {
    const GameObject& target = enemy.gameObject();
    const CharacterMotor* motor = target.GetComponent<CharacterMotor>();
    const Vec3 from = gun_.muzzlePosition();
    const Vec3 toTarget = (motor ? motor->aimPoint() : target.transform().position()) - from;
    const float distance = toTarget.Length();
    if (distance > gun_.range) return false;
    // In sight when the shot would meet the enemy itself, or nothing before reaching it.
    const std::optional<RaycastHit> hit = gun_.CastRay(from, toTarget);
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
        if (nearest && !(d < nearestDistance)) continue;
        if (!InSight(*enemy)) continue;
        nearest = enemy;
        nearestDistance = d;
    }
    return nearest;
}

}  // namespace overmatch
