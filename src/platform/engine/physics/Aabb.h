#pragma once
// A world-aligned box, min to max: the bounds the broadphase sorts colliders by.

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace overmatch {

struct Aabb {
    Vec3 min, max;

    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
    }

    Aabb Grown(float margin) const {
        const Vec3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    // Touching counts: the broadphase only narrows the search, the solids decide.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
               max.y >= o.max.y && max.z >= o.max.z;
    }
    bool IsFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
    // Half the surface area: the cost the tree minimises when it places a box.
    float HalfArea() const {
        const Vec3 d = max - min;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
    // Per axis, 1 over the ray's direction, or 0 where the ray runs parallel to the axis's
    // faces: worked out once for every box one ray is tested against.
    static Vec3 InverseDirection(const Ray& ray) {
        auto inverse = [](float d) { return std::fabs(d) < 1e-12f ? 0.0f : 1 / d; };
        return {inverse(ray.direction.x), inverse(ray.direction.y), inverse(ray.direction.z)};
    }
    // Whether the ray (unit direction, `inverse` its InverseDirection) passes through the box
    // within [0, maxDistance].
    bool HitBy(const Ray& ray, Vec3 inverse, float maxDistance) const {
        float enter = 0, leave = maxDistance;
        for (int k = 0; k < 3; ++k) {
            const float o = ray.origin[k], inv = inverse[k], lo = min[k], hi = max[k];
            if (inv == 0) {
                if (o < lo || o > hi) return false;
                continue;
            }
            float t1 = (lo - o) * inv, t2 = (hi - o) * inv;
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            if (enter > leave) return false;
        }
        return true;
    }
};

}  // namespace overmatch
