#include "platform/kit/AISight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace overmatch {
namespace {

// The range sphere reaches a little further, so that a character whose collider holds its aim
// point at the very edge of the range is still considered.
constexpr float kReach = 0.01f;

struct Candidate {
    float distance;
    std::uint64_t order;  // the motor's enable order, for ties
    CharacterMotor* motor;
};

// Kept from one look to the next, so that a look allocates nothing once they have grown. A look
// takes them out while it runs: one started meanwhile (from a hook) starts with its own.
struct Scratch {
    std::vector<Collider*> near;
    std::vector<Candidate> candidates;
};
thread_local Scratch spare;

}  // namespace

CharacterMotor* AISight::target() const {
    CharacterMotor* t = isActiveAndEnabled() ? target_.Get() : nullptr;
    return t && !t->isDead() ? t : nullptr;
}

bool AISight::CanSee(const CharacterMotor& other) const {
    const Vec3 eye = transform().position() + Vec3::Up() * eyeHeight;
    return isActiveAndEnabled() && MaySee(gameObject(), other, eye, range) &&
           InTheOpen(gameObject(), other, eye);
}

bool AISight::MaySee(const GameObject& self, const CharacterMotor& other, Vec3 eye, float range) {
    if (&other.gameObject() == &self || other.isDead() || !other.isActiveAndEnabled() ||
        !ActorSide::AreOpponents(self, other.gameObject())) {
        return false;
    }
    return Vec3::Distance(other.aimPoint(), eye) <= range;
}

bool AISight::InTheOpen(const GameObject& self, const CharacterMotor& other, Vec3 eye) {
    // In the open when the first solid the ray meets, past this character's own, is the
    // target itself (or nothing).
    const Vec3 toTarget = other.aimPoint() - eye;
    const Transform& own = self.transform();
    RaycastHit hit;
    if (!self.world().physics().Raycast(
            Ray{eye, toTarget}, hit, toTarget.Length(), false,
            [&own](const Collider& c) { return !c.transform().IsChildOf(own); })) {
        return true;
    }
    return hit.collider->transform().IsChildOf(other.transform());
}

void AISight::Update() {
    target_ =
        Ref<CharacterMotor>(Nearest(gameObject(), transform().position() + Vec3::Up() * eyeHeight, range));
}

CharacterMotor* AISight::Nearest(const GameObject& self, Vec3 eye, float range) {
    const Vec3 here = self.transform().position();
    Scratch scratch = std::exchange(spare, {});
    std::vector<Candidate>& candidates = scratch.candidates;
    candidates.clear();
    self.world().physics().OverlapSphere(eye, range + kReach, scratch.near);
    for (Collider* c : scratch.near) {
        CharacterMotor* other = c->gameObject().GetComponentInParent<CharacterMotor>();
        if (!other || !MaySee(self, *other, eye, range)) continue;
        const float d = Vec3::Distance(other->position(), here);
        if (!std::isnan(d)) candidates.push_back({d, other->enableOrder(), other});
    }
    // Nearest first, and most looks stop at the first few: a heap orders only what is looked
    // at. A character with several colliders in range comes several times, one after another.
    auto farther = [](const Candidate& x, const Candidate& y) {
        return x.distance != y.distance ? x.distance > y.distance : x.order > y.order;
    };
    std::make_heap(candidates.begin(), candidates.end(), farther);
    CharacterMotor* nearest = nullptr;
    const CharacterMotor* looked = nullptr;
    for (auto end = candidates.end(); end != candidates.begin(); --end) {
        std::pop_heap(candidates.begin(), end, farther);
        CharacterMotor* motor = (end - 1)->motor;
        if (motor == looked) continue;
        looked = motor;
        if (InTheOpen(self, *motor, eye)) {
            nearest = motor;
            break;
        }
    }
    spare = std::move(scratch);
    return nearest;
}

void AISight::OnDisable() { target_.Reset(); }

}  // namespace overmatch
