/*
 * Answers the geometric questions about spheres and oriented boxes: whether two overlap, where
 * they touch and where a ray enters. Each query picks a routine by the pair of kinds, and box work
 * is mostly done in the box's own space, where it becomes a test per axis. Contact normals point
 * from the other shape towards the one asked, and the contact distance is negative by the
 * penetration depth. Shapes that merely touch do not overlap.
 */
#include "platform/engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace overmatch {
namespace {

using Axes = std::array<Vec3, 3>;

// The box's own x, y and z directions in world space, of unit length when the rotation is.
Axes AxesOf(const ColliderShape& box) {
    return {box.rotation * Vec3::Right(), box.rotation * Vec3::Up(), box.rotation * Vec3::Forward()};
}

Vec3 ToLocal(const ColliderShape& box, Vec3 world) { return box.rotation.Inverse() * (world - box.center); }
Vec3 ToWorld(const ColliderShape& box, Vec3 local) { return box.center + box.rotation * local; }

// A point inside the box comes back unchanged apart from rounding, which SphereBox uses to detect
// a centre inside. The half extents must not be negative, or clamp's bounds would be reversed.
Vec3 ClosestPointOnBox(const ColliderShape& box, Vec3 p) {
    Vec3 l = ToLocal(box, p);
    const Vec3& h = box.halfExtents;
    return ToWorld(box, {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)});
}

std::array<Vec3, 8> Corners(const ColliderShape& box) {
    std::array<Vec3, 8> out;
    // Each bit of i picks the sign on one axis: i = 5 has bits 1 and 4 set, giving +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vec3 l{(i & 1) ? box.halfExtents.x : -box.halfExtents.x,
               (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
               (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
        out[static_cast<std::size_t>(i)] = ToWorld(box, l);
    }
    return out;
}

// Half the length of the box's shadow on axis, which must be a unit vector. A cube of half extent
// 0.5 turned 45 degrees about y reaches about 0.707 along world x.
float ProjectedRadius(const ColliderShape& box, const Axes& axes, Vec3 axis) {
    return box.halfExtents.x * std::fabs(axes[0].Dot(axis)) +
           box.halfExtents.y * std::fabs(axes[1].Dot(axis)) +
           box.halfExtents.z * std::fabs(axes[2].Dot(axis));
}

// Depth and normal count only when overlapping is true: a later axis may still separate the boxes
// after earlier ones have filled them in.
struct Separation {
    bool overlapping = false;
    float depth = 0;
    Vec3 normal;  // from b towards a
};

// Separating axes of two oriented boxes: the smallest overlap gives the contact normal.
// Edge-edge axes must win clearly over face axes, which give steadier contacts.
Separation BoxBox(const ColliderShape& a, const ColliderShape& b) {
    Axes ua = AxesOf(a);
    Axes ub = AxesOf(b);
    Vec3 offset = a.center - b.center;
    Separation s;
    float best = std::numeric_limits<float>::infinity();
    // Returns false as soon as an axis separates the boxes, which ends the search. The full run
    // covers 15 axes: three face directions of each box and nine cross products of their edges.
    auto test = [&](Vec3 axis, bool edge) {
        float len2 = axis.SquaredLength();
        if (len2 < 1e-10f) return true;  // parallel edges: the face axes cover this case
        axis = axis / std::sqrt(len2);
        float d = offset.Dot(axis);
        float overlap = ProjectedRadius(a, ua, axis) + ProjectedRadius(b, ub, axis) - std::fabs(d);
        if (overlap <= 0) return false;
        // An edge overlap of 0.1 scores 0.1051, so it loses to a face overlap of 0.104. Only the
        // choice is biased; the stored depth is the true overlap.
        float score = edge ? overlap * 1.05f + 1e-4f : overlap;
        if (score < best) {
            best = score;
            s.depth = overlap;
            // The axis may point either way, so it is turned to lead from b to a.
            s.normal = d >= 0 ? axis : -axis;
        }
        return true;
    };
    for (const Vec3& axis : ua) {
        if (!test(axis, false)) return s;
    }
    for (const Vec3& axis : ub) {
        if (!test(axis, false)) return s;
    }
    for (const Vec3& x : ua) {
        for (const Vec3& y : ub) {
            if (!test(x.Cross(y), true)) return s;
        }
    }
    s.overlapping = true;
    return s;
}

std::vector<ContactPoint> SphereSphere(const ColliderShape& a, const ColliderShape& b) {
    Vec3 d = a.center - b.center;
    float dist = d.Length();
    if (dist >= a.radius + b.radius) return {};
    // Coincident centres give no direction, so up is chosen to keep the normal at unit length.
    Vec3 n = dist > 1e-6f ? d / dist : Vec3::Up();
    Vec3 onA = a.center - n * a.radius;
    Vec3 onB = b.center + n * b.radius;
    // Two spheres of radius 1 with centres at x = 1.5 and 0 have facing surface points at 0.5 and
    // 1, so the contact is at 0.75 with distance -0.5.
    return {ContactPoint{(onA + onB) * 0.5f, n, dist - a.radius - b.radius}};
}

std::vector<ContactPoint> SphereBox(const ColliderShape& sphere, const ColliderShape& box) {
    Vec3 q = ClosestPointOnBox(box, sphere.center);
    Vec3 d = sphere.center - q;
    float dist = d.Length();
    if (dist >= sphere.radius) return {};
    // The centre is outside, so the line from the nearest box point to it gives the normal. At
    // almost zero distance that line has no usable direction and the faces decide below.
    if (dist > 1e-6f) return {ContactPoint{q, d / dist, dist - sphere.radius}};
    // The centre is inside the box: it leaves through the nearest face.
    Vec3 l = ToLocal(box, sphere.center);
    int axis = 0;
    float room = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Distance from the centre to the nearer of the two faces on this axis. On a tie the
        // earlier axis wins.
        float r = box.halfExtents[i] - std::fabs(l[i]);
        if (r < room) {
            room = r;
            axis = i;
        }
    }
    float sign = l[axis] >= 0 ? 1.0f : -1.0f;
    Vec3 localNormal = axis == 0 ? Vec3::Right() : axis == 1 ? Vec3::Up() : Vec3::Forward();
    Vec3 onFace = l;
    float face = sign * box.halfExtents[axis];
    (axis == 0 ? onFace.x : axis == 1 ? onFace.y : onFace.z) = face;
    // The sphere has to travel the room to the face plus its own radius: with half extent 1,
    // centre at 0.8 and radius 0.5, the distance is -(0.2 + 0.5) = -0.7.
    return {ContactPoint{ToWorld(box, onFace), box.rotation * (localNormal * sign), -(room + sphere.radius)}};
}

// Restores the normal's direction when the sphere routine was called with the shapes swapped;
// points and distances do not depend on the order.
std::vector<ContactPoint> Flipped(std::vector<ContactPoint> contacts) {
    for (ContactPoint& c : contacts) c.normal = -c.normal;
    return contacts;
}

}  // namespace

ColliderShape ColliderShape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::Sphere(Vec3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Moved(Vec3 delta) const {
    ColliderShape s = *this;
    s.center += delta;
    return s;
}

// A box stays a box, so its corners move further than its faces: a margin of 0.1 shifts a corner
// by about 0.17.
ColliderShape ColliderShape::Inflated(float margin) const {
    ColliderShape s = *this;
    if (kind == Kind::Box) {
        s.halfExtents += Vec3(margin, margin, margin);
    } else {
        s.radius += margin;
    }
    return s;
}

// Half sizes of the world-aligned box that encloses the shape about its center. For a box this is
// its projected radius on each world axis, u[j][k] being world component k of box axis j.
Vec3 ColliderShape::BoundsExtents() const {
    if (kind == Kind::Sphere) return {radius, radius, radius};
    Axes u = AxesOf(*this);
    auto along = [&](int k) {
        return std::fabs(u[0][k]) * halfExtents.x + std::fabs(u[1][k]) * halfExtents.y +
               std::fabs(u[2][k]) * halfExtents.z;
    };
    return {along(0), along(1), along(2)};
}

float ColliderShape::MinWidth() const {
    if (kind == Kind::Sphere) return 2 * radius;
    return 2 * std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool ColliderShape::Contains(Vec3 point, float tolerance) const {
    if (kind == Kind::Sphere)
        return (point - center).SquaredLength() <= (radius + tolerance) * (radius + tolerance);
    Vec3 l = ToLocal(*this, point);
    return std::fabs(l.x) <= halfExtents.x + tolerance && std::fabs(l.y) <= halfExtents.y + tolerance &&
           std::fabs(l.z) <= halfExtents.z + tolerance;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
        float r = radius + other.radius;
        // Comparing squares avoids a square root, and the strict test leaves out spheres that only
        // touch.
        return (center - other.center).SquaredLength() < r * r;
    }
    if (kind == Kind::Sphere) {
        // A box whose centre lies well inside the sphere overlaps it, whatever rounding the
        // nearest point would carry: the common case for a wide query, spared the search.
        const float inner = 0.999f * radius;
        if ((center - other.center).SquaredLength() < inner * inner) return true;
        return (center - ClosestPointOnBox(other, center)).SquaredLength() < radius * radius;
    }
    // Only a box against a sphere gets here. Overlap is symmetric, so the swapped call lands in
    // the sphere branch above and goes no deeper.
    if (other.kind == Kind::Sphere) return other.Overlaps(*this);
    return BoxBox(*this, other).overlapping;
}

// An empty result means no contact. Box pairs can give several points, which share one normal and
// one depth; coinciding corners are not merged, so two identical boxes give 16 points.
std::vector<ContactPoint> ColliderShape::Contacts(const ColliderShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) return SphereSphere(*this, other);
    if (kind == Kind::Sphere) return SphereBox(*this, other);
    if (other.kind == Kind::Sphere) return Flipped(SphereBox(other, *this));

    Separation s = BoxBox(*this, other);
    if (!s.overlapping) return {};
    // Without this slack, rounding could drop corners that lie on the other box's surface.
    constexpr float kTolerance = 1e-4f;
    std::vector<ContactPoint> out;
    for (Vec3 corner : Corners(*this)) {
        if (other.Contains(corner, kTolerance)) out.push_back({corner, s.normal, -s.depth});
    }
    for (Vec3 corner : Corners(other)) {
        if (Contains(corner, kTolerance)) out.push_back({corner, s.normal, -s.depth});
    }
    if (out.empty()) {
        // Edges crossing: no corner is inside either box; the middle of the two nearest
        // surface points stands for the contact.
        Vec3 onOther = ClosestPointOnBox(other, center);
        Vec3 onThis = ClosestPointOnBox(*this, onOther);
        out.push_back({(onOther + onThis) * 0.5f, s.normal, -s.depth});
    }
    return out;
}

// The direction must have unit length: the sphere's equation relies on it, and the result is a
// distance along the ray. No maximum distance is applied here, so that is left to the caller.
std::optional<ColliderShape::RayIntersection> ColliderShape::Raycast(const Ray& ray) const {
    if (kind == Kind::Sphere) {
        Vec3 m = ray.origin - center;
        float b = m.Dot(ray.direction);
        float c = m.SquaredLength() - radius * radius;
        if (c <= 0 || b > 0) return std::nullopt;  // starts inside, or points away
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        // The smaller root is the entry point. From 5 away straight at a sphere of radius 1, b is
        // -5, c is 24 and disc is 1, so t is 4.
        float t = -b - std::sqrt(disc);
        return RayIntersection{t, (ray.GetPoint(t) - center).Normalized()};
    }
    // Slabs in the box's own space.
    Vec3 o = ToLocal(*this, ray.origin);
    // Rotation keeps lengths, so distances found in the box's space hold in world space too.
    Vec3 d = rotation.Inverse() * ray.direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vec3 normal;
    for (int i = 0; i < 3; ++i) {
        float oi = o[i], di = d[i], hi = halfExtents[i];
        Vec3 axis = i == 0 ? Vec3::Right() : i == 1 ? Vec3::Up() : Vec3::Forward();
        // A parallel ray never crosses these two faces: it misses if it starts outside them, and
        // otherwise this axis sets no limit. Skipping it also avoids dividing by almost zero.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) return std::nullopt;
            continue;
        }
        float t1 = (-hi - oi) / di;
        float t2 = (hi - oi) / di;
        Vec3 n1 = -axis;
        // A ray going in the negative direction meets the positive face first, so the times and
        // the entry normal are exchanged.
        if (t1 > t2) {
            std::swap(t1, t2);
            n1 = axis;
        }
        // The ray is inside only once it has entered all the slabs, so the latest entry gives both
        // the distance and the face that was hit.
        if (t1 > enter) {
            enter = t1;
            normal = n1;
        }
        leave = std::min(leave, t2);
        // It has left one slab before entering another. Entering x at 2 and leaving at 4, for
        // instance, is a miss if y is entered at 5.
        if (enter > leave) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;  // starts inside, or the box is behind
    // The normal was chosen in the box's space and is turned back to world space. A ray that
    // starts on a face and heads inwards is a hit at distance 0.
    return RayIntersection{enter, rotation * normal};
}

}  // namespace overmatch
