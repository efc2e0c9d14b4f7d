/*
 * Fires a gun by hand, with no brain behind it, and checks when it may fire, what its ray strikes,
 * how the clip refills and what listeners are told. A shot passes through the beforeShot rule,
 * then onRayHit if something was struck, then the gun's own onShot event. Damage goes to the
 * health of the character that the struck collider belongs to, unless a beforeShot rule holds it
 * back for a later DeliverHit. Fire interval and reload run in game time, so the tests call Play
 * to let them pass.
 */
#include "KitWorld.h"

#include "platform/engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace overmatch {
namespace {

class GunTest : public test::KitWorld {
protected:
    GameObject& shooter = Character("Shooter", {}, 1);
    // Bound to the gun of shooter, which must stay declared above it because members are
    // initialised in the order of their declaration.
    Gun& gun = GunOf(shooter);
};

TEST_F(GunTest, ShotsAreAtLeastTheFireIntervalApartInGameTime) {
    gun.Configure(Weapon(10, 0.15f, 1000));
    struct Case {
        double after;  // seconds since the last shot that left the gun
        bool fires;
    };
    ASSERT_TRUE(gun.Fire(Vec3::Forward()));
    // The waits add up from case to case, and a refused shot does not restart the interval. The
    // third case fires because 0.1 + 0.05 reaches 0.15 s; the fourth then waits a full 0.15 s from
    // that shot.
    for (Case c : {Case{0, false}, Case{0.1, false}, Case{0.05, true}, Case{0.15, true}}) {
        Play(c.after);
        EXPECT_EQ(gun.Fire(Vec3::Forward()), c.fires) << "after " << c.after;
    }
    world.SetTimeScale(0);
    Play(1);
    EXPECT_FALSE(gun.Fire(Vec3::Forward())) << "no game time passes at scale 0";
}

TEST_F(GunTest, TheRayDamagesTheNearestCharacterOnly) {
    GameObject& front = Character("Front", {0, 0, 5});
    GameObject& back = Character("Back", {0, 0, 10});
    // Aimed at Back, but Front stands on the same line at half the distance and takes the 10
    // damage.
    ASSERT_TRUE(gun.FireAt(back));
    EXPECT_EQ(HealthOf(front).health, 90);
    EXPECT_EQ(HealthOf(back).health, 100);
    ASSERT_TRUE(gun.lastShot()->hit.has_value());
    EXPECT_EQ(gun.lastShot()->hit->gameObject.Get(), &front);
}

TEST_F(GunTest, TheShootersOwnCollidersAndTriggersDoNotStopTheShot) {
    GameObject& backpack = world.CreateObject("Backpack", &shooter);
    // 0.8 m along +z, towards the target, so the shot would end here if colliders on the shooter's
    // children counted.
    backpack.transform().SetLocalPosition({0, 1.2f, 0.8f});
    backpack.AddComponent<SphereCollider>().radius = 0.3f;
    GameObject& zone = Wall("CoverZone", {0, 1, 3}, {4, 4, 1});
    // The zone lies 3 m out, between the shooter and the target at 6 m; as a trigger it must let
    // the ray pass.
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& target = Character("Target", {0, 0, 6});
    ASSERT_TRUE(gun.FireAt(target));
    EXPECT_EQ(HealthOf(target).health, 90);
}

TEST_F(GunTest, AHitOnAChildColliderDamagesTheCharactersHealth) {
    // Given health but no collider of its own here, so the ray meets the head and the damage has
    // to find its way to the parent.
    GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition({0, 0, 8});
    target.AddComponent<CharacterHealth>();
    GameObject& head = world.CreateObject("Head", &target);
    head.transform().SetLocalPosition({0, 1.2f, 0});
    head.AddComponent<SphereCollider>().radius = 0.3f;

    ASSERT_TRUE(gun.FireAt({0, 1.2f, 8}));
    EXPECT_EQ(HealthOf(target).health, 90);
}

TEST_F(GunTest, AnEmptyClipReloadsByItselfAndTheDisplayedAmmoFollows) {
    // An interval of 0 lets all three shots leave at the same moment, so only the clip limits
    // them.
    gun.Configure(Weapon(10, 0, 3));
    gun.reloadTime = 1;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gun.Fire(Vec3::Forward()));
    EXPECT_EQ(gun.ammo(), 0);
    EXPECT_TRUE(gun.isReloading());
    EXPECT_FALSE(gun.Fire(Vec3::Forward()));
    // 0.9 s is just short of the 1 s reload; the 0.2 s that follow take it past the end.
    Play(0.9);
    EXPECT_FALSE(gun.CanFire());
    Play(0.2);
    EXPECT_EQ(gun.ammo(), 3);
    EXPECT_TRUE(gun.Fire(Vec3::Forward()));
    EXPECT_EQ(gun.ammo(), 2);
}

TEST_F(GunTest, ADeadOrHolsteredCarrierCannotFire) {
    gun.gameObject().SetActive(false);
    EXPECT_FALSE(gun.Fire(Vec3::Forward()));
    // Brought back first, so that the next refusal can only come from the carrier's death.
    gun.gameObject().SetActive(true);
    HealthOf(shooter).Kill();
    EXPECT_FALSE(gun.Fire(Vec3::Forward()));
}

TEST_F(GunTest, TheShotHooksSeeEveryShotAndMayDeliverItLater) {
    GameObject& target = Character("Target", {0, 0, 6});
    std::vector<Shot> held;
    std::vector<std::string> calls;
    rules.beforeShot.Add([&](Gun&, Shot& shot) {
        calls.push_back("before");
        shot.deliverHit = false;
        // Copied after deliverHit was cleared, and DeliverHit still delivers it later: the flag
        // holds back only the gun's own delivery.
        held.push_back(shot);
    });
    // The hit is read without a check because this rule runs only when something was struck; the
    // shot into the open does not reach it.
    rules.onRayHit.Add(
        [&](Gun&, const Shot& shot) { calls.push_back("hit:" + shot.hit->gameObject->name()); });
    gun.onShot.AddListener(Owner(), [&] { calls.push_back("shot"); });

    ASSERT_TRUE(gun.FireAt(target));
    ASSERT_TRUE(gun.Fire(-Vec3::Forward()));  // into the open
    EXPECT_THAT(calls, ::testing::ElementsAre("before", "hit:Target", "shot", "before", "shot"));
    EXPECT_EQ(HealthOf(target).health, 100) << "held back by the hook";

    gun.DeliverHit(held[0]);
    EXPECT_EQ(HealthOf(target).health, 90);
    EXPECT_EQ(held[0].shooter.Get(), &shooter);
    gun.DeliverHit(held[1]);  // a miss delivers nothing
    EXPECT_EQ(HealthOf(target).health, 90);
}

// Each shot shows a copy of the flash at the muzzle, turned as the gun is, gone before the
// quickest gun's next shot; a flash the pack lacks is said once and the gun fires on.
TEST_F(GunTest, EachShotShowsTheMuzzleFlashBrieflyAtTheMuzzle) {
    world.AddTemplate(world.CreateDetached("Flash"));
    // Searches the roots anew on each call, so no pointer to a vanished flash is kept. A count of
    // exactly 1 after a shot also shows that the template is not among the roots.
    auto flashes = [&] {
        std::vector<GameObject*> found;
        for (GameObject* root : world.Roots()) {
            if (root->name() == "Flash") found.push_back(root);
        }
        return found;
    };
    gun.Configure(Weapon(10, 0.08f, 30));
    gun.muzzleOffset = {0, 0, 0.5f};
    // With the gun turned a quarter, a flash that kept its template's rotation would fail the
    // check on its forward direction.
    shooter.transform().SetRotation(Quat::Euler(0, 90, 0));
    gun.ShootFX = TemplateRef("Flash");
    ASSERT_TRUE(gun.Fire(Vec3::Right()));
    ASSERT_EQ(flashes().size(), 1u);
    // Not to be used after the Play below, by which time the flash is gone.
    const Transform& flash = flashes().front()->transform();
    EXPECT_LT(Vec3::Distance(flash.position(), gun.muzzlePosition()), 1e-4f);
    EXPECT_LT(Vec3::Distance(flash.forward(), gun.transform().forward()), 1e-4f);
    // Exactly one fire interval: the flash must have vanished by the time the gun can fire again.
    Play(0.08);
    EXPECT_TRUE(flashes().empty());
    ASSERT_TRUE(gun.Fire(Vec3::Right()));
    EXPECT_EQ(flashes().size(), 1u);

    gun.ShootFX = TemplateRef("NoSuchFlash");
    // Longer than the 0.08 s interval, so the gun is ready and the last real flash has gone before
    // the empty list is checked.
    Play(0.1);
    EXPECT_TRUE(gun.Fire(Vec3::Right()));
    Play(0.1);
    EXPECT_TRUE(gun.Fire(Vec3::Right()));
    EXPECT_TRUE(flashes().empty());
    const auto& lines = world.log().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) {
                                return l.text.find("no template 'NoSuchFlash' for the muzzle flash") !=
                                       std::string::npos;
                            }),
              1);
}

}  // namespace
}  // namespace overmatch
