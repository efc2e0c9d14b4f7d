#include "platform/kit/AISight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace overmatch {
namespace {

// The range sphere reaches a little further, so that a character whose collider holds its aim
// point at the very edge of the range is still considered.
constexpr float kReach = 0.01f;

}  // namespace

CharacterMotor* AISight::target() const {
    CharacterMotor* t = isActiveAndEnabled() ? target_.Get() : nullptr;
    return t && !t->isDead() ? t : nullptr;
}

bool AISight::CanSee(const CharacterMotor& other) const {
    const Vec3 eye = transform().position() + Vec3::Up() * eyeHeight;
    return MaySee(other, eye) && InTheOpen(other, eye);
}

bool AISight::MaySee(const CharacterMotor& other, Vec3 eye) const {
    if (!isActiveAndEnabled() || &other.gameObject() == &gameObject() || other.isDead() ||
        !other.isActiveAndEnabled() || !ActorSide::AreOpponents(gameObject(), other.gameObject())) {
        return false;
    }
    return Vec3::Distance(other.aimPoint(), eye) <= range;
}

bool AISight::InTheOpen(const CharacterMotor& other, Vec3 eye) const {
    // In the open when the first solid the ray meets, past this character's own, is the
    // target itself (or nothing).
    const Vec3 toTarget = other.aimPoint() - eye;
    const Transform& own = transform();
    RaycastHit hit;
    if (!world().physics().Raycast(Ray{eye, toTarget}, hit, toTarget.Length(), false,
                                   [&own](const Collider& c) { return !c.transform().IsChildOf(own); })) {
        return true;
    }
    return hit.collider->transform().IsChildOf(other.transform());
}

void AISight::Update() {
    const Vec3 here = transform().position();
    const Vec3 eye = here + Vec3::Up() * eyeHeight;
    struct Candidate {
        float distance;
        CharacterMotor* motor;
        std::size_t rank = 0;  // among the enabled motors, for ties
    };
    std::vector<Candidate> candidates;
    for (Collider* c : world().physics().OverlapSphere(eye, range + kReach)) {
        CharacterMotor* other = c->gameObject().GetComponentInParent<CharacterMotor>();
        if (!other || !MaySee(*other, eye)) continue;
        const float d = Vec3::Distance(other->position(), here);
        if (!std::isnan(d)) candidates.push_back({d, other});
    }
    auto byDistance = [](const Candidate& x, const Candidate& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.motor < y.motor;
    };
    std::sort(candidates.begin(), candidates.end(), byDistance);
    // A character with several colliders in range comes once.
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Candidate& x, const Candidate& y) { return x.motor == y.motor; }),
                     candidates.end());
    auto tie =
        std::adjacent_find(candidates.begin(), candidates.end(),
                           [](const Candidate& x, const Candidate& y) { return x.distance == y.distance; });
    if (tie != candidates.end()) {
        // Rare: only then is the order the motors were enabled in worth finding.
        std::unordered_map<const CharacterMotor*, std::size_t> rankOf;
        std::size_t next = 0;
        for (CharacterMotor* m : world().FindObjectsOfType<CharacterMotor>()) rankOf.emplace(m, next++);
        for (Candidate& c : candidates) {
            auto it = rankOf.find(c.motor);
            c.rank = it == rankOf.end() ? next : it->second;
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
            return x.distance != y.distance ? x.distance < y.distance : x.rank < y.rank;
        });
    }
    CharacterMotor* nearest = nullptr;
    for (const Candidate& c : candidates) {
        if (InTheOpen(*c.motor, eye)) {
            nearest = c.motor;
            break;
        }
    }
    target_ = Ref<CharacterMotor>(nearest);
}

void AISight::OnDisable() { target_.Reset(); }

}  // namespace overmatch
