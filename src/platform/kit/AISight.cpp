#include "platform/kit/AISight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterMotor.h"

namespace overmatch {

CharacterMotor* AISight::target() const {
    CharacterMotor* t = isActiveAndEnabled() ? target_.Get() : nullptr;
    return t && !t->isDead() ? t : nullptr;
}

bool AISight::CanSee(const CharacterMotor& other) const {
    if (!isActiveAndEnabled() || &other.gameObject() == &gameObject() || other.isDead() ||
        !other.isActiveAndEnabled() || !ActorSide::AreOpponents(gameObject(), other.gameObject())) {
        return false;
    }
    Vec3 eye = transform().position() + Vec3::Up() * eyeHeight;
    Vec3 toTarget = other.aimPoint() - eye;
    float distance = toTarget.Length();
    if (distance > range) return false;

    // In the open when the first solid the ray meets is the target itself (or nothing).
    for (const RaycastHit& hit : world().physics().RaycastAll(eye, toTarget, distance, false)) {
        GameObject& struck = hit.collider->gameObject();
        if (struck.transform().IsChildOf(transform())) continue;
        return struck.transform().IsChildOf(other.transform());
    }
    return true;
}

void AISight::Update() {
    const Vec3 here = transform().position();
    CharacterMotor* nearest = nullptr;
    float nearestDistance = 0;
    for (CharacterMotor* other : world().FindObjectsOfType<CharacterMotor>()) {
        // Only someone nearer than the nearest seen so far is worth a look (a ray cast).
        float d = Vec3::Distance(other->position(), here);
        if (nearest && !(d < nearestDistance)) continue;
        if (!CanSee(*other)) continue;
        nearest = other;
        nearestDistance = d;
    }
    target_ = Ref<CharacterMotor>(nearest);
}

void AISight::OnDisable() { target_.Reset(); }

}  // namespace overmatch
