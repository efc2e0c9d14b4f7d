#include "platform/engine/physics/ColliderShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace overmatch {
namespace {

ColliderShape UnitBox(Vec3 at, Vec3 euler = {}) {
    return ColliderShape::Box(at, Quat::Euler(euler), {0.5f, 0.5f, 0.5f});
}

TEST(ColliderShapes, OverlapTellsSolidsApartWhereTheirBoundsMeet) {
    struct Case {
        const char* name;
        ColliderShape a, b;
        bool overlaps;
    };
    const Case cases[] = {
        {"spheres apart", ColliderShape::Sphere({}, 0.5f), ColliderShape::Sphere({1.01f, 0, 0}, 0.5f), false},
        {"spheres touching only", ColliderShape::Sphere({}, 0.5f), ColliderShape::Sphere({1, 0, 0}, 0.5f),
         false},
        {"spheres overlapping", ColliderShape::Sphere({}, 0.5f), ColliderShape::Sphere({0.9f, 0, 0}, 0.5f),
         true},
        // Inside each other's bounds, but off the box's corner.
        {"sphere off a corner", ColliderShape::Sphere({0.6f, 0.6f, 0}, 0.12f), UnitBox({}), false},
        {"sphere on a face", ColliderShape::Sphere({0.6f, 0, 0}, 0.12f), UnitBox({}), true},
        {"sphere inside a box", ColliderShape::Sphere({}, 0.1f), UnitBox({}), true},
        {"boxes overlapping", UnitBox({}), UnitBox({0.9f, 0.9f, 0}), true},
        // A box turned 45° shows a corner along the diagonal: its bounds meet the other box,
        // its solid does not.
        {"turned box apart", UnitBox({}), UnitBox({1.2f, 1.2f, 0}, {0, 0, 45}), false},
        {"turned box's corner in", UnitBox({}), UnitBox({1.15f, 0, 0}, {0, 0, 45}), true},
        {"turned box's corner short", UnitBox({}), UnitBox({1.25f, 0, 0}, {0, 0, 45}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << "overlap is symmetric";
        EXPECT_EQ(c.a.Contacts(c.b).empty(), !c.overlaps);
    }
}

TEST(ColliderShapes, ContactNormalsPointFromTheOtherSolid) {
    // A sphere sunk into the top of a box, and one whose centre is already inside near the top.
    for (float y : {0.55f, 0.45f}) {
        SCOPED_TRACE(y);
        ColliderShape sphere = ColliderShape::Sphere({0.1f, y, 0}, 0.1f);
        auto fromBox = sphere.Contacts(UnitBox({}));
        ASSERT_EQ(fromBox.size(), 1u);
        EXPECT_NEAR(Vec3::Distance(fromBox[0].normal, Vec3::Up()), 0, 1e-5f);
        EXPECT_NEAR(fromBox[0].point.y, 0.5f, 1e-5f);
        EXPECT_NEAR(fromBox[0].separation, y - 0.5f - 0.1f, 1e-5f);
        auto fromSphere = UnitBox({}).Contacts(sphere);
        ASSERT_EQ(fromSphere.size(), 1u);
        EXPECT_NEAR(Vec3::Distance(fromSphere[0].normal, -Vec3::Up()), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace overmatch
