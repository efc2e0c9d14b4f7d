/*
 * Checks the enter, stay and exit hooks of trigger colliders as bodies, bare transforms and
 * removals start and end overlaps. Tests lay out objects with the fixture's helpers, run a set
 * number of physics steps and compare the shared journal, whose order matters wherever ElementsAre
 * is used. A move takes effect at once, but its enter is reported by the following step. Two tests
 * clear the journal midway so that later checks see new hooks alone.
 */
#include "PhysicsProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace overmatch {
namespace {

using test::PhysicsProbe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class PhysicsTriggers : public test::PhysicsWorld {
protected:
    // The journal's entries for one object, without the stays when asked.
    std::vector<std::string> Of(const std::string& name, bool withStays = true) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            // Matching at position 0 with the dot included picks the receiver: "Ball." matches
            // Ball.Enter(Zone) but not Zone.Enter(Ball).
            if (e.rfind(name + ".", 0) == 0 && (withStays || e.find(".Stay(") == std::string::npos))
                out.push_back(e);
        }
        return out;
    }
};

TEST_F(PhysicsTriggers, BodyMovingByVelocityEntersStaysThenExits) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3::One(), true);
    Probe(zone);
    auto& ball = Sphere("Ball", {-2, 0, 0}, 0.25f);
    Body(ball, {5, 0, 0});
    Probe(ball).onTriggerEnter = [&](PhysicsProbe& self, Collider&) {
        EXPECT_GT(self.transform().position().x, -0.75f) << "enter sees the body where it overlaps";
    };

    // The ball overlaps the unit box while -0.75 < x < 0.75: steps 13 to 27 of 0.1 m each.
    Steps(12);
    // After 12 steps x is -0.8, still 0.05 m short of touching; step 13 brings it to -0.7 and both
    // sides get their enter.
    EXPECT_THAT(journal, IsEmpty());
    Steps(1);
    EXPECT_THAT(journal, UnorderedElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)"));
    Steps(20);

    std::vector<std::string> zoneExpected{"Zone.Enter(Ball)"};
    // Step 13 is the enter, so steps 14 to 27 give 14 stays; step 28, at x = 0.8, is the exit.
    zoneExpected.insert(zoneExpected.end(), 14, "Zone.Stay(Ball)");
    zoneExpected.push_back("Zone.Exit(Ball)");
    EXPECT_THAT(Of("Zone"), ElementsAreArray(zoneExpected));
    EXPECT_THAT(Of("Ball", false), ElementsAre("Ball.Enter(Zone)", "Ball.Exit(Zone)"));
}

TEST_F(PhysicsTriggers, BodyMovedByMovePositionEntersAndTriggersDoNotBlockIt) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Probe(zone);
    auto& mover = Box("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& body = Body(mover);
    body.isKinematic = true;
    Probe(mover);

    // The whole move is done inside the call, and it returns true because a trigger does not stop
    // it; the hooks wait for the next step.
    EXPECT_TRUE(body.MovePosition({0, 0, 0}));
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 0));
    Steps(1);
    EXPECT_THAT(journal, UnorderedElementsAre("Zone.Enter(Mover)", "Mover.Enter(Zone)"));
    EXPECT_TRUE(body.MovePosition({5, 0, 0}));
    Steps(1);
    EXPECT_THAT(Of("Zone", false), ElementsAre("Zone.Enter(Mover)", "Zone.Exit(Mover)"));
}

TEST_F(PhysicsTriggers, CharacterWithoutBodyEntersWhenItsTransformMoves) {
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Probe(zone);
    // Neither object has a Rigidbody, and only the zone has a probe, so a single journal entry is
    // expected.
    auto& character = Box("Character", {10, 0, 0});
    Steps(2);
    EXPECT_THAT(journal, IsEmpty());
    character.transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("Zone.Enter(Character)"));
}

TEST_F(PhysicsTriggers, LeavingThePhysicsWorldEndsThePairWithAnExitOnTheSidesStillActive) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& zone, GameObject& ball)> leave;
        bool atOnce;  // the exit comes inside the call, not at the end of the frame
        std::vector<std::string> zoneGets;
        std::vector<std::string> ballGets;
    };
    // A side gets its exit only while its object is still active. Disabling or destroying just the
    // collider leaves the ball active, so both sides hear it; deactivating or destroying the ball
    // leaves only the zone to be told.
    const std::vector<Case> cases{
        {"ball's collider disabled",
         [](World&, GameObject&, GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
         true,
         {"Zone.Exit(Ball)"},
         {"Ball.Exit(Zone)"}},
        {"ball deactivated",
         [](World&, GameObject&, GameObject& b) { b.SetActive(false); },
         true,
         {"Zone.Exit(Ball)"},
         {}},
        {"ball's parent deactivated",
         [](World&, GameObject&, GameObject& b) { b.parent()->SetActive(false); },
         true,
         {"Zone.Exit(Ball)"},
         {}},
        {"ball destroyed",
         [](World& w, GameObject&, GameObject& b) { w.Destroy(b); },
         false,
         {"Zone.Exit(Ball)"},
         {}},
        {"ball's collider destroyed",
         [](World& w, GameObject&, GameObject& b) { w.Destroy(*b.GetComponent<SphereCollider>()); },
         false,
         {"Zone.Exit(Ball)"},
         {"Ball.Exit(Zone)"}},
        {"zone deactivated",
         [](World&, GameObject& z, GameObject&) { z.SetActive(false); },
         true,
         {},
         {"Ball.Exit(Zone)"}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of earlier cases stay in the world under the same names; 10 m of spacing keeps
        // them out of this case's 2 m zone.
        x += 10;
        auto& zone = Box("Zone", {x, 0, 0}, {2, 2, 2}, true);
        Probe(zone);
        auto& holder = world.CreateObject("Holder");
        auto& ball = Sphere("Ball", {x, 0, 0});
        ball.transform().SetParent(&holder.transform());
        Probe(ball);
        // The first step brings the enter and the second a stay, so the pair is established before
        // it is broken.
        Steps(2);
        journal.clear();

        c.leave(world, zone, ball);
        if (!c.atOnce) {
            EXPECT_THAT(Of("Zone", false), IsEmpty()) << "destruction waits for the end of the frame";
            world.Step();
        }
        EXPECT_THAT(Of("Zone", false), ElementsAreArray(c.zoneGets));
        EXPECT_THAT(Of("Ball", false), ElementsAreArray(c.ballGets));
        journal.clear();
        Steps(3);
        EXPECT_THAT(journal, IsEmpty()) << "a pair that ended gets no further hooks";
    }
}

TEST_F(PhysicsTriggers, HookDestroyingTheOtherObjectOnEnterIsSafeAndTheVictimHearsNoMore) {
    auto& zone = Box("Zone", {0, 0, 0}, Vec3::One(), true);
    Probe(zone).onTriggerEnter = [&](PhysicsProbe&, Collider& other) { world.Destroy(other.gameObject()); };
    auto& victim = Sphere("Victim", {-2, 0, 0}, 0.25f);
    Body(victim, {5, 0, 0});
    Probe(victim);
    // The plain reference cannot be used once the object is gone; the Ref can still be asked
    // whether it is valid.
    Ref<GameObject> victimRef(victim);

    Steps(40);
    EXPECT_FALSE(victimRef.IsValid());
    EXPECT_THAT(Of("Zone"), ElementsAre("Zone.Enter(Victim)", "Zone.Exit(Victim)"));
    EXPECT_THAT(Of("Victim"), IsEmpty()) << "the zone's hook ran first and the victim was already doomed";
}

TEST_F(PhysicsTriggers, HooksMayDeactivateAndSpawnWhileTheStepsEventsAreDispatched) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& a = Sphere("A", {-1, 0, 0});
    auto& b = Sphere("B", {0, 0, 0});
    Sphere("C", {1, 0, 0});
    Probe(b);
    Probe(zone).onTriggerEnter = [&](PhysicsProbe&, Collider& other) {
        // Only A's enter acts. Without this check D's own enter in the next step would spawn
        // another D, and so on.
        if (&other.gameObject() != &a) return;
        b.SetActive(false);
        Sphere("D", {0, 1, 0});
    };

    Steps(1);
    // B's enter was still queued when A's hook deactivated it: it is dropped, and nothing is
    // owed an exit.
    EXPECT_THAT(journal, ElementsAre("Zone.Enter(A)", "Zone.Enter(C)"));
    journal.clear();
    Steps(1);
    // D was created during the first step's hooks, so its overlap is first reported in the second
    // step.
    EXPECT_THAT(journal, UnorderedElementsAre("Zone.Stay(A)", "Zone.Stay(C)", "Zone.Enter(D)"));
}

TEST_F(PhysicsTriggers, CollidersOfOneBodyDoNotTriggerEachOther) {
    auto& carrier = Sphere("Carrier", {0, 0, 0});
    Body(carrier);
    Probe(carrier);
    auto& sensor = Box("Sensor", {0, 0, 0}, {3, 3, 3}, true);
    sensor.transform().SetParent(&carrier.transform());
    Probe(sensor);
    // Other spans x 0.7 to 1.7: within the sensor, which reaches 1.5, but clear of the carrier's
    // sphere, which ends at 0.5. The carrier's probe therefore stays silent unless its own sensor
    // triggers it.
    Sphere("Other", {1.2f, 0, 0});

    Steps(1);
    EXPECT_THAT(journal, ElementsAre("Sensor.Enter(Other)"));
}

}  // namespace
}  // namespace overmatch
