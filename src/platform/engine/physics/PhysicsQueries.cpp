// Physics' queries of the scene as it stands: the sweeps that move bodies, ray casts and
// overlaps, each through the broadphase.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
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

bool AnyOverlaps(const std::vector<ColliderShape>& movers, Vec3 offset, const ColliderShape& obstacle) {
    for (const ColliderShape& m : movers) {
        if (m.Moved(offset).Overlaps(obstacle)) return true;
    }
    return false;
}

}  // namespace

template <typename F>
void Physics::CastThrough(const Ray& unit, float maxDistance, F&& visit) const {
    Refresh();
    for (Collider* c : unbounded_) maxDistance = visit(c, maxDistance);
    tree_.Raycast(unit, maxDistance, [&](Collider* c) { return maxDistance = visit(c, maxDistance); });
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
    Refresh();
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->physicsIndex_ < 0 || c->isTrigger || c->attachedBody() != &body) continue;
        const ColliderShape& s = c->cache_.shape;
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
    // What the bounds pass over on the way, and a little more: only there can a solid stop it.
    const Aabb start{moverMin, moverMax};
    const Aabb swept = Aabb::Union(start, {moverMin + delta, moverMax + delta}).Grown(2 * kSweepPrecision);
    std::vector<Collider*> near;
    if (swept.IsFinite()) {
        Candidates(swept, near);
    } else {
        near = colliders_;
    }
    for (Collider* c : near) {
        if (c->isTrigger) continue;
        const ColliderShape& obstacle = c->cache_.shape;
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

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      bool hitTriggers) const {
    return Raycast(Ray{origin, direction}, hit, maxDistance, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) const {
    return Raycast(ray, hit, maxDistance, hitTriggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers,
                      const ColliderFilter& accept) const {
    hit = RaycastHit{};
    Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vec3::Zero() || !(maxDistance >= 0)) return false;
    Collider* nearest = nullptr;
    ColliderShape::RayIntersection best;
    // The search shortens to the nearest hit so far, and keeps that distance itself in reach:
    // at the same distance the collider that joined first wins.
    CastThrough(unit, maxDistance, [&](Collider* c, float reach) {
        if (c->isTrigger && !hitTriggers) return reach;
        auto r = c->cache_.shape.Raycast(unit);
        if (!r || !(r->distance <= reach)) return reach;
        if (nearest && !(r->distance < best.distance ||
                         (r->distance == best.distance && c->physicsIndex_ < nearest->physicsIndex_))) {
            return reach;
        }
        if (accept && !accept(*c)) return reach;
        nearest = c;
        best = *r;
        return best.distance;
    });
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
    std::vector<std::pair<std::int32_t, RaycastHit>> found;
    CastThrough(unit, maxDistance, [&](Collider* c, float reach) {
        if (c->isTrigger && !hitTriggers) return reach;
        auto r = c->cache_.shape.Raycast(unit);
        if (!r || !(r->distance <= reach)) return reach;
        found.push_back({c->physicsIndex_,
                         {Ref<Collider>(c), Ref<GameObject>(c->gameObject()), unit.GetPoint(r->distance),
                          r->normal, r->distance}});
        return reach;
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    hits.reserve(found.size());
    for (auto& f : found) hits.push_back(std::move(f.second));
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, bool hitTriggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, hitTriggers);
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->physicsIndex_ < y->physicsIndex_; });
    return out;
}

void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, bool hitTriggers) const {
    const ColliderShape sphere = ColliderShape::Sphere(center, radius);
    Refresh();
    out.clear();
    tree_.Query({sphere.BoundsMin(), sphere.BoundsMax()}, out);
    out.insert(out.end(), unbounded_.begin(), unbounded_.end());
    std::erase_if(out, [&](const Collider* c) {
        return (c->isTrigger && !hitTriggers) || !c->cache_.shape.Overlaps(sphere);
    });
}

}  // namespace overmatch
