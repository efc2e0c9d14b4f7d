// Shootable explosives through real shots of a kit gun: a vehicle whose collider sits below
// its root survives 9 hits, goes up on the 10th (grenade, path, gravity, wheels, highlight)
// and counts as a kill of its wave 2 s later; a barrel loses its intact model, a charge with
// another tag keeps it; the grenade's blast hurts the characters within its radius.

#include "actors/ActorRules.h"
#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "actors/TyreRotation.h"
#include "campaign/LevelProgress.h"
#include "platform/effects/Outline.h"
#include "platform/effects/WaypointMover.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/KitWorld.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Fires a character's kit gun at explosive objects and follows what the hits set off: health
// running down, the explosion, and for vehicles the delayed kill. Vehicle and Charge build the two
// sorts of target, and ShootAt delivers the hits one frame apart. The actor rules must be
// installed before the first shot, which SetUp does. Targets are assembled detached and attached
// last, so they enter the scene with all their references set.
class ExplosivesTest : public test::KitWorld {
protected:
    GameObject* shooter = nullptr;

    void SetUp() override {
        InstallActorRules(world);
        InstallActorRules(world);  // a second install adds nothing: one hit stays one hit
        shooter = &Character("Shooter", {0, 0, 0}, 1);
    }

    // A box 2 m wide at `position` whose collider is on a child ("Body/Hull").
    GameObject& Vehicle(Vec3 position, LevelProgress* progress) {
        GameObject& root = world.CreateDetached("Truck");
        root.transform().SetPosition(position);
        auto& vehicle = root.AddComponent<ExplosiveObjects>();
        auto& body = root.AddComponent<Rigidbody>();
        // The body starts held still and weightless, so gravity found switched on later can only
        // come from the explosion.
        body.isKinematic = true;
        body.useGravity = false;
        vehicle.rb = body;
        vehicle.grenade = root.AddComponent<Grenade>();
        vehicle.outline = root.AddComponent<Outline>();
        vehicle.pathMover = root.AddComponent<WaypointMover>();
        // The collider is two levels below the root that holds ExplosiveObjects, so a hit has to
        // be traced up through the parents to count.
        GameObject& hull = world.CreateDetached("Hull", &world.CreateDetached("Body", &root));
        auto& box = hull.AddComponent<BoxCollider>();
        // The box spans 0.2 to 2.2 m in height; the tests aim at its middle, 1.2 m.
        box.center = {0, 1.2f, 0};
        box.size = {2, 2, 2};
        GameObject& wheel = world.CreateDetached("Wheel", &root);
        vehicle.rotaionsObj = {wheel.AddComponent<TyreRotation>()};
        vehicle.rotaionsObj[0].Get()->speed = 2;
        if (progress) {
            EnemyWave wave;
            wave.enemyWave.emplace_back(root);
            progress->enemy.push_back(wave);
        }
        world.AttachToScene(root);
        return root;
    }

    GameObject& Charge(const std::string& tag) {
        GameObject& root = world.CreateDetached("Charge");
        root.SetTag(tag);
        // Half the 1.4 m height, so the box stands on the ground.
        root.transform().SetPosition({0, 0.7f, 10});
        root.AddComponent<BoxCollider>().size = {0.8f, 1.4f, 0.8f};
        auto& trigger = root.AddComponent<GrenadeTrigger>();
        trigger.grenade = root.AddComponent<Grenade>();
        root.AddComponent<Outline>();
        world.CreateDetached("Intact", &root);
        world.AttachToScene(root);
        return root;
    }

    // A failed ASSERT leaves only this helper, not the calling test, so the checks after it still
    // run.
    void ShootAt(Vec3 point, int shots) {
        for (int i = 0; i < shots; ++i) {
            ASSERT_TRUE(GunOf(*shooter).FireAt(point));
            world.Step();
        }
    }
};

TEST_F(ExplosivesTest, AVehicleGoesUpOnItsTenthHitAndCountsAsAKillTwoSecondsLater) {
    GameObject& level = world.CreateDetached("Level");
    auto& progress = level.AddComponent<LevelProgress>();
    GameObject& truck = Vehicle({0, 0, 20}, &progress);
    // A second wave keeps the level from being won when the truck counts.
    GameObject& rifleman = Character("Rifleman", {5, 0, 40});
    // Added after the truck's wave, so the truck is wave 0 and its kill moves the index to 1. The
    // level is attached only once both waves are listed.
    progress.enemy.push_back(EnemyWave{{Ref<GameObject>(rifleman)}});
    world.AttachToScene(level);
    world.Step();
    auto& vehicle = *truck.GetComponent<ExplosiveObjects>();

    ShootAt({0, 1.2f, 20}, 9);
    // Each hit takes 10: nine hits bring 100 down to 10, and the tenth reaches 0.
    EXPECT_EQ(vehicle.currentHealth, 10);
    EXPECT_FALSE(vehicle.destroyed);
    EXPECT_FALSE(vehicle.grenade.Get()->activated());

    ShootAt({0, 1.2f, 20}, 1);
    EXPECT_TRUE(vehicle.destroyed);
    EXPECT_TRUE(vehicle.grenade.Get()->exploded());
    EXPECT_FALSE(vehicle.pathMover.Get()->isMoving());
    EXPECT_TRUE(vehicle.rb.Get()->useGravity);
    EXPECT_FALSE(vehicle.rotaionsObj[0].Get()->enabled());
    // The reference itself is empty here, so the vehicle's outline is gone, whereas a charge below
    // keeps its Outline component and merely stops showing it.
    EXPECT_FALSE(vehicle.outline);

    ShootAt({0, 1.2f, 20}, 1);  // the 11th does nothing
    EXPECT_EQ(vehicle.currentHealth, 0);
    EXPECT_EQ(progress.enemyKilledCounter, 0);

    // The frames stepped by the tenth and eleventh shots already count towards the 2 s, so 1.9
    // leaves room for them; another 0.2 then passes the mark.
    world.Advance(1.9);
    EXPECT_FALSE(vehicle.isDead);
    world.Advance(0.2);
    EXPECT_TRUE(vehicle.isDead);
    EXPECT_EQ(progress.enemyKilledCounter, 1);
    EXPECT_EQ(progress.index, 1);
}

TEST_F(ExplosivesTest, AVehicleWithoutItsOptionalPiecesStillGoesUp) {
    GameObject& root = world.CreateDetached("Bare");
    root.transform().SetPosition({0, 0, 10});
    root.AddComponent<BoxCollider>().size = {2, 2, 2};
    auto& vehicle = root.AddComponent<ExplosiveObjects>();
    // Two hits of 10 are enough here. Missing grenade and missing level progress are each logged,
    // and neither stops the vehicle from being destroyed and then dead.
    vehicle.health = 20;
    world.AttachToScene(root);
    world.Step();
    ShootAt({0, 0, 10}, 2);
    EXPECT_TRUE(vehicle.destroyed);
    EXPECT_TRUE(world.log().Contains("has no grenade"));
    world.Advance(2.1);
    EXPECT_TRUE(vehicle.isDead);
    EXPECT_TRUE(world.log().Contains("no level progress counts it"));
}

TEST_F(ExplosivesTest, OnlyABarrelLosesItsIntactModel) {
    for (const std::string tag : {"Barrel", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject& charge = Charge(tag);
        world.Step();
        auto& trigger = *charge.GetComponent<GrenadeTrigger>();
        ShootAt({0, 0.7f, 10}, 10);
        EXPECT_TRUE(trigger.destroyed);
        EXPECT_TRUE(trigger.grenade.Get()->exploded());
        EXPECT_FALSE(charge.GetComponent<Outline>()->isShown());
        EXPECT_EQ(charge.transform().GetChild(0)->gameObject().activeSelf(), tag != "Barrel");
        // The next charge is built on the same spot, so this one has to be gone first; the step
        // lets the destruction take effect.
        world.Destroy(charge);
        world.Step();
    }
}

TEST_F(ExplosivesTest, TheBlastHurtsEachCharacterWithinItsRadiusOnce) {
    GameObject& near = Character("Near", {0, 0, 12});
    GameObject& far = Character("Far", {0, 0, 30});
    // The arm gives Near a second collider inside the blast, so damage dealt per collider would be
    // taken twice.
    GameObject& extra = world.CreateObject("Arm", &near);
    extra.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    GameObject& charge = Charge("Barrel");
    world.Step();
    ShootAt({0, 0.7f, 10}, 10);
    const Grenade& grenade = *charge.GetComponent<Grenade>();
    // Near stands 2 m from the charge and loses the damage once. Far, at 20 m, and the shooter, at
    // 10 m, keep their full 100.
    EXPECT_FLOAT_EQ(HealthOf(near).health, 100 - grenade.damage);
    EXPECT_FLOAT_EQ(HealthOf(far).health, 100);
    EXPECT_FLOAT_EQ(HealthOf(*shooter).health, 100);
}

}  // namespace
}  // namespace overmatch
