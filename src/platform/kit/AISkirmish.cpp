/*
 * Picks one walking goal a frame and turns it into orders. With a target, Think tries cover first
 * and then an approach; without one it lets its cover go and tries the last sighting, then the
 * hunt. A goal the fighter already stands at is dropped, and the rest pass through Unstuck, which
 * may swap them for a sidestep. Claims, sightings and world-time deadlines persist between calls,
 * so one instance serves one fighter.
 */
#include "platform/kit/AISkirmish.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AICoverPoint.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"

namespace overmatch {
namespace {

// Nearer than this to a point, a fighter stands there.
constexpr float kThere = 0.5f;
// A cover point this near its target is no cover from it.
constexpr float kCloseQuarters = 3;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

AISkirmish::Orders AISkirmish::Think(CharacterMotor& self, CharacterMotor* target, const Gun* gun,
                                     const Settings& settings) {
    Orders orders;
    orders.target = target;
    const Vec3 here = self.position();
    std::optional<Vec3> goal;
    if (target) {
        lastSeen_ = target->position();
        lastSeenTarget_ = Ref<CharacterMotor>(target);
        hunted_.reset();
        goal = CoverNear(self, *target, settings);
        if (!goal) {
            const Vec3 away = Flat(here - target->position());
            const float distance = away.Length();
            if (distance > settings.engageDistance && distance > 0) {
                // Aims inside the range, not at its edge: with 20 metres the goal lies 18 from the
                // target. A goal at exactly 20 would be dropped by the kThere test at 20.5, still
                // out of range.
                goal = target->position() + away * (settings.engageDistance * 0.9f / distance);
            }
        }
    } else {
        Forget(self);
        if (gun && gun->ammo() < gun->clipSize && !gun->isReloading()) orders.reload = true;
        // Where an opponent was last seen is worth a look while it lives.
        const CharacterMotor* seen = lastSeenTarget_.Get();
        if (lastSeen_ && (!seen || seen->isDead() || Vec3::Distance(Flat(*lastSeen_), Flat(here)) <= kThere))
            lastSeen_.reset();
        if (lastSeen_) {
            goal = lastSeen_;
        } else {
            const double now = self.world().time();
            if (!hunted_ || now >= nextHunt_) {
                hunted_ = NearestOpponent(self);
                nextHunt_ = now + kReplanInterval;
            }
            goal = hunted_;
        }
    }
    if (goal && Vec3::Distance(Flat(*goal), Flat(here)) <= kThere) goal.reset();
    if (goal) {
        orders.moveTo = Unstuck(self, *goal);
    } else {
        // Standing still on purpose is not being stuck. An old start point and time left here
        // would make the first check of the next walk see no headway.
        progressFrom_.reset();
        sidestep_.reset();
        stucks_ = 0;
    }
    return orders;
}

// Gives up the claim before the reference to it is lost. The last sighting stays, so the fighter
// can still go and look there.
void AISkirmish::Forget(const CharacterMotor& self) {
    if (AICoverPoint* cover = cover_.Get()) cover->Release(self.gameObject());
    cover_.Reset();
    coverAgainst_.Reset();
}

std::optional<Vec3> AISkirmish::CoverNear(CharacterMotor& self, CharacterMotor& target,
                                          const Settings& settings) {
    const double now = self.world().time();
    AICoverPoint* held = cover_.Get();
    const bool heldGood = held && held->isActiveAndEnabled() && held->IsFreeFor(self.gameObject()) &&
                          Vec3::Distance(held->position(), target.position()) <= settings.engageDistance;
    // Against the same opponent a good cover is kept; another one is looked for at most once
    // an interval.
    if (heldGood && (coverAgainst_.Get() == &target || now < nextCoverLook_)) return held->position();
    if (now < nextCoverLook_) {
        Forget(self);
        return std::nullopt;
    }
    // Set before the search, so a search that finds nothing also waits out the interval.
    nextCoverLook_ = now + kReplanInterval;
    Forget(self);
    const Vec3 here = self.position();
    AICoverPoint* best = nullptr;
    float bestDistance = 0;
    for (AICoverPoint* point : self.world().FindObjectsOfType<AICoverPoint>()) {
        if (!point->IsFreeFor(self.gameObject())) continue;
        const float fromTarget = Vec3::Distance(point->position(), target.position());
        if (fromTarget > settings.engageDistance || fromTarget < kCloseQuarters) continue;
        const float distance = Vec3::Distance(point->position(), here);
        // At equal distances the point found first stays.
        if (distance > settings.coverSearchRadius || (best && !(distance < bestDistance))) continue;
        best = point;
        bestDistance = distance;
    }
    if (!best) return std::nullopt;
    best->Claim(self.gameObject());
    cover_ = Ref<AICoverPoint>(best);
    coverAgainst_ = Ref<CharacterMotor>(&target);
    return best->position();
}

// Returns a copy of the position, so the hunt walks to where the opponent stood at the last look,
// until the next one.
std::optional<Vec3> AISkirmish::NearestOpponent(const CharacterMotor& self) const {
    const Vec3 here = self.position();
    std::optional<Vec3> nearest;
    float nearestDistance = 0;
    for (const CharacterMotor* other : self.world().FindObjectsOfType<CharacterMotor>()) {
        if (other->isDead() || !ActorSide::AreOpponents(self.gameObject(), other->gameObject())) continue;
        const float distance = Vec3::Distance(other->position(), here);
        if (nearest && !(distance < nearestDistance)) continue;
        nearest = other->position();
        nearestDistance = distance;
    }
    return nearest;
}

std::optional<Vec3> AISkirmish::Unstuck(const CharacterMotor& self, Vec3 goal) {
    const double now = self.world().time();
    const Vec3 here = self.position();
    if (sidestep_ && now < sidestepUntil_ && Vec3::Distance(Flat(*sidestep_), Flat(here)) > kThere) {
        return sidestep_;
    }
    sidestep_.reset();
    if (!progressFrom_) {
        progressFrom_ = here;
        progressSince_ = now;
        return goal;
    }
    if (now - progressSince_ < kProgressInterval) return goal;
    // Under 0.2 metres in half a second or more counts as stuck; at the default speed a free walk
    // covers about 1.75 in half a second.
    const bool stuck = Vec3::Distance(Flat(*progressFrom_), Flat(here)) < kStuckDistance;
    progressFrom_ = here;
    progressSince_ = now;
    const float toGoal = Vec3::Distance(Flat(goal), Flat(here));
    // The count restarts only after a real gain: first stuck 10 metres from the goal, the fighter
    // must come nearer than 7.5. Small shifts from the sidesteps themselves therefore don't reset
    // it.
    if (stucks_ > 0 && toGoal < stuckDistance_ - kSidestep) stucks_ = 0;
    if (!stuck) return goal;
    if (stucks_ == 0) stuckDistance_ = toGoal;
    ++stucks_;
    const Vec3 ahead = Flat(goal - here).Normalized();
    const float reach = kSidestep * static_cast<float>(stucks_);
    // Integer division pairs the tries: counts 1 and 2 give left, 3 and 4 right, 5 and 6 left
    // again.
    const bool left = ((stucks_ - 1) / 2) % 2 == 0;
    // Back a little as well as aside, out of the corner it walked into.
    sidestep_ = here + ahead.Cross(Vec3::Up()) * (left ? -reach : reach) - ahead * (kSidestep / 2);
    // Time grows with reach, so farther sidesteps can still be walked: the third reaches 7.5
    // metres aside and gets 2.4 seconds.
    sidestepUntil_ = now + kSidestepTime * static_cast<double>(stucks_);
    return sidestep_;
}

}  // namespace overmatch
