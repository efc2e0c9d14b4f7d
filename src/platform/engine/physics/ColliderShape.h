#pragma once
// A collider's solid in world space, captured at one moment: an oriented box or a sphere,
// with the geometric queries physics is built from (overlap, contact, ray intersection).
// Pure geometry: it knows nothing of objects or the world.

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/ContactPoint.h"

#include <optional>
#include <vector>

namespace overmatch {

struct ColliderShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Sphere;
    Vec3 center;
    Quat rotation;     // boxes only
    Vec3 halfExtents;  // boxes only, along the box's own axes
    float radius = 0;  // spheres only

    static ColliderShape Box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static ColliderShape Sphere(Vec3 center, float radius);

    ColliderShape Moved(Vec3 delta) const;
    // Grown by `margin` on every side: the contact zone around the solid.
    ColliderShape Inflated(float margin) const;

    // The world-aligned box around the solid.
    Vec3 BoundsMin() const { return center - BoundsExtents(); }
    Vec3 BoundsMax() const { return center + BoundsExtents(); }
    Vec3 BoundsExtents() const;
    // The thinnest the solid is in any direction.
    float MinWidth() const;

    bool Contains(Vec3 point, float tolerance = 0) const;
    // Strictly: solids that only touch do not overlap.
    bool Overlaps(const ColliderShape& other) const;
    // Where this solid and `other` overlap, with normals pointing from `other` towards this.
    // Empty when they do not overlap.
    std::vector<ContactPoint> Contacts(const ColliderShape& other) const;

    struct RayIntersection {
        float distance = 0;
        Vec3 normal;
    };
    // Where a ray (unit direction) enters the solid. A ray that starts inside meets nothing:
    // a shot fired from within a character's own collider does not hit that character.
    std::optional<RayIntersection> Raycast(const Ray& ray) const;
};

}  // namespace overmatch
