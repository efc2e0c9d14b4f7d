/*
 * Drops bodies onto a static floor and overlaps two still boxes to check when collision hooks fire
 * and what they carry. The first test builds a fresh World and a local journal for each shape, so
 * nothing carries over between cases; the second steps the fixture's own world. Probes write each
 * hook to the journal, and the Collision copies they store supply the contact checks.
 */
#include "PhysicsProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class PhysicsCollisions : public test::PhysicsWorld {};

TEST_F(PhysicsCollisions, FallingBodyHitsTheFloorOnceWithContactsFromTheOverlap) {
    struct Case {
        const char* name;
        bool sphere;
        std::size_t contacts;  // a sphere touches at one point, a flat box at its four corners
    };
    for (Case c : {Case{"sphere", true, 1}, Case{"box", false, 4}}) {
        SCOPED_TRACE(c.name);
        World w;
        test::Journal log;
        auto& floor = w.CreateObject("Floor");
        // The floor is 1 thick and centred at -0.5, which puts its top surface at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {10, 1, 10};
        auto& floorProbe = floor.AddComponent<test::PhysicsProbe>();
        floorProbe.journal = &log;
        auto& faller = w.CreateObject("Faller");
        faller.transform().SetPosition({1, 2, 1});
        if (c.sphere) {
            faller.AddComponent<SphereCollider>().radius = 0.5f;
        } else {
            faller.AddComponent<BoxCollider>();
        }
        auto& body = faller.AddComponent<Rigidbody>();
        auto& fallerProbe = faller.AddComponent<test::PhysicsProbe>();
        fallerProbe.journal = &log;

        // The fall takes about 0.55 s, so most of the three seconds is spent resting, which is
        // when repeated enters would show.
        w.Advance(3);

        EXPECT_THAT(log, ElementsAre("Floor.Collision(Faller)", "Faller.Collision(Floor)"))
            << "a body resting on the floor stays in contact: one enter, not one per step";
        ASSERT_EQ(fallerProbe.collisions.size(), 1u);
        ASSERT_EQ(floorProbe.collisions.size(), 1u);
        const Collision& seenByFaller = fallerProbe.collisions[0];
        const Collision& seenByFloor = floorProbe.collisions[0];
        EXPECT_EQ(seenByFaller.gameObject.Get(), &floor);
        EXPECT_EQ(seenByFloor.collider.Get(), faller.GetComponent<Collider>());
        // Dropped from 1.5 m above the surface: about 5.4 m/s at impact.
        EXPECT_GT(seenByFaller.relativeVelocity.y, 4.5f);
        // Relative velocity is the other body's minus the receiver's own: 0 - (-5.4) for the
        // faller, -5.4 - 0 for the floor.
        EXPECT_LT(seenByFloor.relativeVelocity.y, -4.5f);

        ASSERT_EQ(seenByFaller.contacts.size(), c.contacts);
        ASSERT_EQ(seenByFloor.contacts.size(), c.contacts);
        for (std::size_t i = 0; i < c.contacts; ++i) {
            const ContactPoint& p = seenByFaller.contacts[i];
            EXPECT_NEAR(p.point.y, 0, 0.02f);
            // Measured from the point under the body's centre: 0 for the sphere, and sqrt(0.5² +
            // 0.5²) = 0.707 for a corner of the unit box.
            EXPECT_NEAR(Vec3::Distance(p.point, {1, 0, 1}), c.sphere ? 0 : std::sqrt(0.5f), 0.03f);
            EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "from the floor towards the faller";
            EXPECT_NEAR(seenByFloor.contacts[i].normal.y, -1, 1e-4f);
            EXPECT_LT(std::fabs(p.separation), Physics::kContactOffset + 0.002f);
        }

        EXPECT_NEAR(faller.transform().position().y, 0.5f, 0.01f) << "it rests on the floor, not in it";
        EXPECT_GT(faller.transform().position().y, 0.5f);
        EXPECT_NEAR(body.velocity.y, 0, 1e-4f);
    }
}

TEST_F(PhysicsCollisions, StaticCollidersNeverCollideWithEachOther) {
    // Unit boxes half a metre apart overlap by half, so only the lack of a Rigidbody keeps them
    // quiet.
    auto& a = Box("A", {0, 0, 0});
    Probe(a);
    Probe(Box("B", {0.5f, 0, 0}));
    Steps(3);
    EXPECT_TRUE(journal.empty());
    Body(a).isKinematic = true;
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("A.Collision(B)", "B.Collision(A)")) << "a body on one side is enough";
}

}  // namespace
}  // namespace overmatch
