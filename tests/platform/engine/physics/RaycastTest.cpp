/*
 * Casts rays into a fixed row of colliders and checks which one is hit, where, and with what
 * normal. SetUp rebuilds the row for each test, and Check compares one cast with an expected hit
 * or an expected miss. No physics step is run, so queries have to see placement, rotation and
 * enabled state as soon as they are set.
 */
#include "PhysicsProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace overmatch {
namespace {

class Raycasts : public test::PhysicsWorld {
protected:
    // Along +z from the origin: things behind, beside, switched off, and a far wall.
    void SetUp() override {
        Box("Behind", {0, 0, -5});
        Box("Beside", {3, 0, 6});
        Box("DisabledBox", {0, 0, 2}).GetComponent<Collider>()->SetEnabled(false);
        Box("InactiveBox", {0, 0, 3}).SetActive(false);
        Box("Trigger", {0, 0, 4}, Vec3::One(), true);
        // Turned by 45 degrees, its nearest corner reaches z = 10 - sqrt(2) = 8.586 instead of a
        // flat face's 9.
        Box("Turned", {0, 0, 10}, {2, 2, 2}).transform().SetEulerAngles({0, 45, 0});
        Sphere("Ball", {0, 0, 20}, 1);
        Box("FarWall", {0, 0, 1e5f}, {100, 100, 1});
    }

    struct Expected {
        const char* name;
        float distance;
        Vec3 normal;
    };
    // A failed ASSERT in here leaves only this helper; the caller goes on with its next case.
    void Check(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
               std::optional<Expected> expected) {
        RaycastHit hit;
        bool got = world.physics().Raycast(origin, direction, hit, maxDistance, hitTriggers);
        ASSERT_EQ(got, expected.has_value());
        if (!expected) {
            EXPECT_FALSE(hit.collider.IsValid()) << "a miss leaves no stale hit";
            return;
        }
        ASSERT_TRUE(hit.gameObject.IsValid());
        EXPECT_EQ(hit.gameObject->name(), expected->name);
        EXPECT_EQ(&hit.collider->gameObject(), hit.gameObject.Get());
        EXPECT_NEAR(hit.distance, expected->distance, 1e-3f);
        // Distance is in metres whatever the direction's length, so the direction is normalised
        // first. Floats near 1e5 are about 0.008 apart, so the point needs a wider tolerance than
        // the nearer hits would.
        EXPECT_NEAR(Vec3::Distance(hit.point, origin + direction.Normalized() * expected->distance), 0,
                    1e-2f);
        EXPECT_NEAR(Vec3::Distance(hit.normal, expected->normal), 0, 1e-3f);
    }
};

TEST_F(Raycasts, NearestEnabledColliderAlongTheRayIsHit) {
    const float inf = Physics::kUnlimited;
    const float r = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        bool hitTriggers;
        std::optional<Expected> expected;
    };
    // At x = 0.5 the turned face is met at z = 8.586 + 0.5 = 9.086, so a limit of 8 misses it, and
    // starting from z = 4 leaves 5.086. The box a ray starts in is not reported. From z = 25 the
    // ball, which ends at 21, is already behind.
    const Case cases[] = {
        {"the trigger is nearest", {}, {0, 0, 1}, inf, true, Expected{"Trigger", 3.5f, {0, 0, -1}}},
        // The turned box's corner points at the origin: a ray half a metre aside meets its
        // slanted face later than an unturned box's face.
        {"past triggers, the oriented box",
         {0.5f, 0, 0},
         {0, 0, 1},
         inf,
         false,
         Expected{"Turned", 10 - std::sqrt(2.0f) + 0.5f, {r, 0, -r}}},
        {"direction need not be unit length",
         {0.5f, 0, 0},
         {0, 0, 7},
         inf,
         false,
         Expected{"Turned", 10 - std::sqrt(2.0f) + 0.5f, {r, 0, -r}}},
        {"too short", {0.5f, 0, 0}, {0, 0, 1}, 8, false, std::nullopt},
        {"a sphere", {0, 1e-3f, 15}, {0, 0, 1}, inf, false, Expected{"Ball", 4, {0, 1e-3f, -1}}},
        {"unlimited by default",
         {0, 0, 25},
         {0, 0, 1},
         inf,
         true,
         Expected{"FarWall", 1e5f - 25.5f, {0, 0, -1}}},
        {"backwards", {0, 0, 0}, {0, 0, -1}, inf, true, Expected{"Behind", 4.5f, {0, 0, 1}}},
        {"from inside a box, the next one",
         {0.5f, 0, 4},
         {0, 0, 1},
         inf,
         true,
         Expected{"Turned", 6 - std::sqrt(2.0f) + 0.5f, {r, 0, -r}}},
        {"into nothing", {0, 0, 0}, {0, 1, 0}, inf, true, std::nullopt},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check(c.origin, c.direction, c.maxDistance, c.hitTriggers, c.expected);
    }
}

TEST_F(Raycasts, AllHitsComeNearestFirst) {
    // The expected distances are about 4.5, 13.5, 19.09, 29.13 and 100009.5. With no further
    // arguments, triggers are included and the range is unlimited.
    std::vector<RaycastHit> hits = world.physics().RaycastAll({0.5f, 0, -10}, {0, 0, 1});
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Behind", "Trigger", "Turned", "Ball", "FarWall"}));
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(Raycasts, ReenabledAndReactivatedCollidersAreHitAgain) {
    world.Find("DisabledBox")->GetComponent<Collider>()->SetEnabled(true);
    // This box's front face is at z = 1.5, ahead of the trigger's 3.5; it has to be switched off
    // again before the ray can reach the one at 2.5.
    Check({}, {0, 0, 1}, Physics::kUnlimited, true, Expected{"DisabledBox", 1.5f, {0, 0, -1}});
    world.Find("DisabledBox")->SetActive(false);
    world.Find("InactiveBox")->SetActive(true);
    Check({}, {0, 0, 1}, Physics::kUnlimited, true, Expected{"InactiveBox", 2.5f, {0, 0, -1}});
}

}  // namespace
}  // namespace overmatch
