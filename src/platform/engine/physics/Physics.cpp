#include "platform/engine/physics/Physics.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/EraseIndexed.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace overmatch {
namespace {

// Sweeps stop this far short of the surface they reach, so that rounding never leaves a body
// inside a solid (which would then no longer stop it).
constexpr float kSweepClearance = 1e-3f;
// Sweeps locate the first blocking point to within this distance.
constexpr float kSweepPrecision = 1e-4f;
// Sweeps test the body no further apart than half its thinnest collider, so that no solid is
// stepped over; the floor and the cap bound the work for tiny colliders and huge moves.
constexpr float kMinSampleSpacing = 1e-3f;
constexpr float kMaxSamples = 1 << 16;
constexpr int kMaxBisections = 48;

bool IdLess(Id x, Id y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

bool BoundsOverlap(Vec3 minA, Vec3 maxA, Vec3 minB, Vec3 maxB) {
    return minA.x < maxB.x && maxA.x > minB.x && minA.y < maxB.y && maxA.y > minB.y && minA.z < maxB.z &&
           maxA.z > minB.z;
}

// Hooks go to objects that are live: active, and neither they nor a parent being destroyed.
bool Receives(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (; o; o = o->parent()) {
        if (o->IsDestroyPending()) return false;
    }
    return true;
}

bool AnyOverlaps(const std::vector<ColliderShape>& movers, Vec3 offset, const ColliderShape& obstacle) {
    for (const ColliderShape& m : movers) {
        if (m.Moved(offset).Overlaps(obstacle)) return true;
    }
    return false;
}

}  // namespace

bool Physics::PairKey::operator<(const PairKey& o) const {
    if (!(a == o.a)) return IdLess(a, o.a);
    return IdLess(b, o.b);
}

// ---- membership ----

void Physics::Register(Collider& collider) {
    collider.physicsIndex_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    if (!EraseIndexed(colliders_, collider, &Collider::physicsIndex_)) return;

    // Taken out of the table before any hook runs: an exit hook that removes more colliders
    // finds only their own pairs.
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!it->first.Has(collider.id())) {
            ++it;
            continue;
        }
        if (it->second.trigger && it->second.announced) ended.push_back(it->second);
        it = pairs_.erase(it);
    }
    for (const Pair& p : ended) DeliverToBoth(EventKind::TriggerExit, p.a, p.b);
}

void Physics::Register(PhysicsBody& body) {
    body.physicsIndex_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics::Unregister(PhysicsBody& body) { EraseIndexed(bodies_, body, &PhysicsBody::physicsIndex_); }

// ---- the step ----

void Physics::Step(double dt) {
    if (dispatching_) {
        world_.log().Error(
            "Physics::Step called from a trigger or collision hook; the nested step is skipped");
        return;
    }
    ++stepCount_;
    events_.clear();
    // Moving bodies runs no hooks, so the list stays as it is during the walk.
    for (PhysicsBody* body : bodies_) {
        body->stepVelocity_ = body->worldVelocity();
        body->Integrate(static_cast<float>(dt));
    }
    FindPairs();
    Dispatch();
}

Physics::SweepResult Physics::Sweep(PhysicsBody& body, Vec3 delta) {
    SweepResult result;
    Transform& transform = body.transform();
    const float length = delta.Length();
    if (!(length > 0)) return result;

    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<ColliderShape> movers;
    Vec3 moverMin{inf, inf, inf}, moverMax{-inf, -inf, -inf};
    float thinnest = inf;
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->physicsIndex_ < 0 || c->isTrigger || c->attachedBody() != &body) continue;
        ColliderShape s = c->WorldShape();
        Vec3 lo = s.BoundsMin(), hi = s.BoundsMax();
        moverMin = {std::min(moverMin.x, lo.x), std::min(moverMin.y, lo.y), std::min(moverMin.z, lo.z)};
        moverMax = {std::max(moverMax.x, hi.x), std::max(moverMax.y, hi.y), std::max(moverMax.z, hi.z)};
        thinnest = std::min(thinnest, s.MinWidth());
        movers.push_back(s);
    }
    if (movers.empty()) {
        transform.Translate(delta);
        return result;
    }
    const float spacing = std::max(0.5f * thinnest, kMinSampleSpacing);

    float reached = 1;    // fraction of delta that is free
    float blockedAt = 1;  // a fraction where it overlaps the blocker, for the contact normal
    std::optional<ColliderShape> blocker;
    for (Collider* c : colliders_) {
        if (c->isTrigger) continue;
        ColliderShape obstacle = c->WorldShape();
        // The span of the move during which the bounds meet: only there can the solids meet.
        Vec3 oMin = obstacle.BoundsMin() - Vec3(kSweepPrecision, kSweepPrecision, kSweepPrecision);
        Vec3 oMax = obstacle.BoundsMax() + Vec3(kSweepPrecision, kSweepPrecision, kSweepPrecision);
        float t0 = 0, t1 = reached;
        for (int k = 0; k < 3 && t0 <= t1; ++k) {
            float d = delta[k];
            if (std::fabs(d) < 1e-12f) {
                if (moverMax[k] <= oMin[k] || moverMin[k] >= oMax[k]) t1 = -1;
                continue;
            }
            float a = (oMin[k] - moverMax[k]) / d;
            float b = (oMax[k] - moverMin[k]) / d;
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        if (t0 > t1 || c->attachedBody() == &body || AnyOverlaps(movers, {}, obstacle)) continue;

        int samples =
            static_cast<int>(std::clamp(std::ceil((t1 - t0) * length / spacing), 1.0f, kMaxSamples));
        float step = (t1 - t0) / static_cast<float>(samples);
        float free = std::max(0.0f, t0 - step);
        for (int i = 0; i <= samples; ++i) {
            float t = t0 + step * static_cast<float>(i);
            if (!AnyOverlaps(movers, delta * t, obstacle)) {
                free = t;
                continue;
            }
            float hit = t;
            for (int b = 0; b < kMaxBisections && (hit - free) * length > kSweepPrecision; ++b) {
                float mid = 0.5f * (free + hit);
                (AnyOverlaps(movers, delta * mid, obstacle) ? hit : free) = mid;
            }
            if (free < reached) {
                reached = free;
                blockedAt = hit;
                blocker = obstacle;
            }
            break;
        }
    }

    if (!blocker) {
        transform.Translate(delta);
        return result;
    }
    result.blocked = true;
    result.fraction = std::max(0.0f, reached - kSweepClearance / length);
    transform.Translate(delta * result.fraction);
    Vec3 normal;
    for (const ColliderShape& m : movers) {
        for (const ContactPoint& p : m.Moved(delta * blockedAt).Contacts(*blocker)) normal += p.normal;
    }
    result.normal = normal.SquaredLength() > 1e-12f ? normal.Normalized() : -(delta / length);
    return result;
}

void Physics::FindPairs() {
    struct Entry {
        Collider* collider;
        ColliderShape shape;
        Vec3 min, max;  // bounds grown by the contact offset
        PhysicsBody* body;
        bool moves;  // a trigger or a body's collider: it looks for partners
    };
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    const Vec3 pad{kContactOffset, kContactOffset, kContactOffset};
    for (Collider* c : colliders_) {
        ColliderShape s = c->WorldShape();
        PhysicsBody* body = c->attachedBody();
        entries.push_back({c, s, s.BoundsMin() - pad, s.BoundsMax() + pad, body, c->isTrigger || body});
    }

    auto found = [&](const Entry& x, const Entry& y, bool trigger) {
        bool xFirst = IdLess(x.collider->id(), y.collider->id());
        const Entry& a = xFirst ? x : y;
        const Entry& b = xFirst ? y : x;
        PairKey key{a.collider->id(), b.collider->id()};
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.trigger != trigger) {
            // The collider changed between trigger and solid: one contact ends, another begins.
            if (it->second.trigger && it->second.announced) {
                events_.push_back({EventKind::TriggerExit, key, it->second.a, it->second.b, {}, {}});
            }
            pairs_.erase(it);
            it = pairs_.end();
        }
        if (it != pairs_.end()) {
            it->second.seenInStep = stepCount_;
            if (trigger) events_.push_back({EventKind::TriggerStay, key, it->second.a, it->second.b, {}, {}});
            return;
        }
        Pair p{a.collider, b.collider, trigger, false, stepCount_};
        pairs_.emplace(key, p);
        if (trigger) {
            events_.push_back({EventKind::TriggerEnter, key, p.a, p.b, {}, {}});
            return;
        }
        Vec3 va = a.body ? a.body->stepVelocity_ : Vec3{};
        Vec3 vb = b.body ? b.body->stepVelocity_ : Vec3{};
        std::vector<ContactPoint> contacts = a.shape.Inflated(kContactOffset).Contacts(b.shape);
        for (ContactPoint& cp : contacts) cp.separation += kContactOffset;
        events_.push_back({EventKind::CollisionEnter, key, p.a, p.b, vb - va, std::move(contacts)});
    };

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& x = entries[i];
        if (!x.moves) continue;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            const Entry& y = entries[j];
            // A pair of two that both look for partners is tested once, by the earlier.
            if (j == i || (y.moves && j < i)) continue;
            if (&x.collider->gameObject() == &y.collider->gameObject()) continue;
            if (x.body && x.body == y.body) continue;
            if (!BoundsOverlap(x.min, x.max, y.min, y.max)) continue;
            bool trigger = x.collider->isTrigger || y.collider->isTrigger;
            if (trigger ? x.shape.Overlaps(y.shape) : x.shape.Inflated(kContactOffset).Overlaps(y.shape)) {
                found(x, y, trigger);
            }
        }
    }

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seenInStep == stepCount_) {
            ++it;
            continue;
        }
        if (it->second.trigger && it->second.announced) {
            events_.push_back({EventKind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}});
        }
        it = pairs_.erase(it);
    }
}

void Physics::Dispatch() {
    dispatching_ = true;
    // Hooks never add to this step's events, so the list is stable while it is walked.
    for (const Event& e : events_) {
        auto it = pairs_.find(e.key);
        Pair* pair = it == pairs_.end() ? nullptr : &it->second;
        switch (e.kind) {
            case EventKind::TriggerEnter:
                // A pair ended by a hook before its turn is dropped unannounced.
                if (!pair) break;
                pair->announced = true;
                DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::TriggerStay:
                if (pair && pair->announced) DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::TriggerExit:
                DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::CollisionEnter: {
                if (!pair) break;
                Collider* a = e.a.Get();
                Collider* b = e.b.Get();
                if (!a || !b) break;
                Collision forA{e.b, Ref<GameObject>(b->gameObject()), e.relativeVelocity, e.contacts};
                Collision forB{e.a, Ref<GameObject>(a->gameObject()), -e.relativeVelocity, e.contacts};
                for (ContactPoint& cp : forB.contacts) cp.normal = -cp.normal;
                DeliverToBoth(e.kind, e.a, e.b, &forA, &forB);
                break;
            }
        }
    }
    dispatching_ = false;
}

void Physics::DeliverToBoth(EventKind kind, const Ref<Collider>& a, const Ref<Collider>& b,
                            const Collision* forA, const Collision* forB) {
    if (Collider* receiver = a.Get()) Deliver(kind, *receiver, b, forA);
    if (Collider* receiver = b.Get()) Deliver(kind, *receiver, a, forB);
}

void Physics::Deliver(EventKind kind, Collider& receiver, const Ref<Collider>& other,
                      const Collision* collision) {
    Ref<GameObject> object(receiver.gameObject());
    for (Id id : object->ComponentIds()) {
        if (!Receives(object.Get())) return;
        Collider* o = other.Get();
        if (!o) return;
        Component* c = world_.ResolveComponent(id);
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*o);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*o);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(*o);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
        }
    }
}

// ---- ray casts ----

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      bool hitTriggers) const {
    return Raycast(Ray{origin, direction}, hit, maxDistance, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const {
    hit = RaycastHit{};
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) return false;
    Collider* nearest = nullptr;
    ColliderShape::RayIntersection best;
    for (Collider* c : colliders_) {
        if (c->isTrigger && !hitTriggers) continue;
        auto r = c->WorldShape().Raycast(unit);
        if (!r || r->distance > maxDistance || (nearest && r->distance >= best.distance)) continue;
        nearest = c;
        best = *r;
    }
    if (!nearest) return false;
    hit = RaycastHit{Ref<Collider>(nearest), Ref<GameObject>(nearest->gameObject()),
                     unit.GetPoint(best.distance), best.normal, best.distance};
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    Ray unit{origin, direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) return hits;
    for (Collider* c : colliders_) {
        if (c->isTrigger && !hitTriggers) continue;
        auto r = c->WorldShape().Raycast(unit);
        if (!r || r->distance > maxDistance) continue;
        hits.push_back({Ref<Collider>(c), Ref<GameObject>(c->gameObject()), unit.GetPoint(r->distance),
                        r->normal, r->distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace overmatch
