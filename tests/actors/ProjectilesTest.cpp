// Drones and their projectiles through the frame loop: the straight launchers fire on the
// frame their key or button goes down, the rate spawner on its schedule, the homing projectile
// flies at 10 m/s for its lifetime and hits the player exactly once, and the flat-plane one
// flies in the x/y plane only.

#include "actors/Drone.h"
#include "actors/DroneBullet.h"
#include "actors/Monster.h"
#include "actors/goli.h"
#include "actors/shoot.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace overmatch {
namespace {

// Launches projectiles from registered templates, or places them directly, and follows them frame
// by frame until they hit, expire or are counted. Launchers are found by the copies they leave
// among the scene's roots, so Count and First look templates' copies up by name. Homing and
// flat-plane projectiles are held through a Ref, which turns empty once the object is destroyed;
// that is how the tests see a flight end.
class ProjectilesTest : public test::KitWorld {
protected:
    // A 20 cm ball with a weightless body, and optionally a homing projectile on it.
    GameObject& BulletTemplate(const std::string& name, bool homing) {
        GameObject& t = world.CreateDetached(name);
        t.AddComponent<SphereCollider>().radius = 0.1f;
        // Without gravity a copy keeps its launch velocity, and a homing one moves only as its own
        // component steers it.
        t.AddComponent<Rigidbody>().useGravity = false;
        if (homing) t.AddComponent<DroneBullet>();
        world.AddTemplate(t);
        return t;
    }

    GameObject& Player(Vec3 position) {
        GameObject& p = Character("Player", position, 1, 400);
        p.SetTag("Player");
        p.AddComponent<Rigidbody>().isKinematic = true;
        return p;
    }

    int Count(const std::string& name) const {
        int n = 0;
        // An object marked for destruction can still be among the roots, so it is left out; the
        // condition adds 0 or 1.
        for (const GameObject* root : world.Roots()) n += root->name() == name && !root->IsDestroyPending();
        return n;
    }
    GameObject* First(const std::string& name) const {
        for (GameObject* root : world.Roots())
            if (root->name() == name && !root->IsDestroyPending()) return root;
        return nullptr;
    }

    template <typename T>
    T& Launcher(const std::string& name, Vec3 position) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o.AddComponent<T>();
    }

    bool Logged(std::string_view text) { return world.log().Contains(text); }
};

TEST_F(ProjectilesTest, StraightLaunchersFireOnlyOnTheFrameTheirInputGoesDown) {
    BulletTemplate("Bullet", false);
    auto& drone = Launcher<Drone>("Drone", {0, 5, 0});
    drone.bullet = TemplateRef("Bullet");
    drone.bulletSpeed = 20;
    GameObject& spawn = world.CreateObject("Spawn", &drone.gameObject());
    // With the drone at (0, 5, 0) this puts the spawn point at (0, 4.5, 1), hence the z of 1
    // expected below: on its launch frame the bullet has its velocity but has not moved yet.
    spawn.transform().SetLocalPosition({0, -0.5f, 1});
    drone.projectileSpawn = spawn;
    auto& launcher = Launcher<shoot>("Launcher", {10, 0, 0});
    launcher.bullet = TemplateRef("Bullet");
    launcher.transform().SetRotation(Quat::Euler(0, 90, 0));
    world.Step();

    world.input().Press("space");
    world.Step();
    // Exactly one bullet shows that the other launcher ignores this key; after "Fire1" the count
    // rises by one again, so the drone ignores that button.
    ASSERT_EQ(Count("Bullet"), 1);
    GameObject& fromDrone = *First("Bullet");
    EXPECT_NEAR(fromDrone.transform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(fromDrone.GetComponent<Rigidbody>()->velocity.z, 20.0f, 1e-4f);

    world.Step(30);  // holding nothing down fires nothing
    EXPECT_EQ(Count("Bullet"), 1);

    world.input().Press("Fire1");
    world.Step();
    ASSERT_EQ(Count("Bullet"), 2);
    world.Step(5);
    EXPECT_EQ(Count("Bullet"), 2);
}

TEST_F(ProjectilesTest, ALauncherWithoutItsTemplateOrSpawnPointLogsAndGoesOn) {
    GameObject& t = world.CreateDetached("Inert");
    world.AddTemplate(t);
    auto& drone = Launcher<Drone>("Drone", {0, 2, 0});
    drone.bullet = TemplateRef("Inert");
    auto& empty = Launcher<shoot>("Empty", {0, 0, 0});
    world.Step();
    // Fire is called directly, so no input is involved. The drone has a template but no spawn
    // point and still makes a copy at its own position, height 2, which then has no body to push.
    // The other launcher has no template and makes nothing.
    drone.Fire();
    empty.Fire();
    EXPECT_EQ(Count("Inert"), 1);
    EXPECT_NEAR(First("Inert")->transform().position().y, 2.0f, 1e-5f);
    EXPECT_TRUE(Logged("no projectileSpawn"));
    EXPECT_TRUE(Logged("no Rigidbody"));
    EXPECT_TRUE(Logged("no bullet template"));
}

TEST_F(ProjectilesTest, TheRateSpawnerFiresOnTheFirstFrameAfterEachDueTime) {
    world.SetFrameDuration(0.2);
    BulletTemplate("Shell", false).AddComponent<Rigidbody>();
    auto& monster = Launcher<Monster>("Monster", {0, 0, 0});
    monster.bullet = TemplateRef("Shell");
    std::vector<int> firedOn;
    // The next shot is due 0.5 s after the frame that fired, not after the previous due time:
    // firing at 0.2 makes 0.7 due, met at 0.8, then 1.3, met at 1.4. Counting from the due times
    // would fire on frames 1, 3 and 5 instead.
    for (int frame = 1; frame <= 8; ++frame) {
        const int before = Count("Shell");
        world.Step();
        if (Count("Shell") > before) firedOn.push_back(frame);
    }
    // Started at 0: frames at 0.2, 0.8 and 1.4 s.
    EXPECT_EQ(firedOn, (std::vector<int>{1, 4, 7}));
    EXPECT_FLOAT_EQ(monster.fireRate, 0.5f);
}

TEST_F(ProjectilesTest, AHomingProjectileFliesItsLifetimeAtTenMetresASecond) {
    GameObject& player = Player({0, 0, 60});
    BulletTemplate("Homing", true);
    struct Case {
        float maxLifetime;
        bool reaches;
    };
    // The player is 60 m away at 10 m/s: 5 s covers only 50 m and the projectile expires on the
    // way, while 7 s would cover 70 m, so it arrives.
    for (const Case c : {Case{5, false}, Case{7, true}}) {
        SCOPED_TRACE(c.maxLifetime);
        HealthOf(player).health = 400;
        GameObject& bullet = world.Instantiate(*world.FindTemplate("Homing"), {0, 0.9f, 0}, Quat::Identity());
        // Set on the copy before its first step, so the template keeps its own value for the next
        // case.
        bullet.GetComponent<DroneBullet>()->maxLifetime = c.maxLifetime;
        const Ref<GameObject> flying(bullet);
        float furthest = 0;
        // The clock runs on across both cases, about 5 s and then 6 s; the limit of 30 only ends
        // the loop if a projectile never goes away. The position is read before each step, because
        // the step may destroy the object.
        while (flying && world.time() < 30) {
            furthest = std::max(furthest, flying.Get()->transform().position().z);
            world.Step();
        }
        EXPECT_FALSE(flying);
        if (c.reaches) {
            EXPECT_FLOAT_EQ(HealthOf(player).health, 399);
        } else {
            EXPECT_NEAR(furthest, 50.0f, 0.3f);
            EXPECT_FLOAT_EQ(HealthOf(player).health, 400);
        }
    }
}

TEST_F(ProjectilesTest, AHomingProjectileHitsThePlayerExactlyOnceAndFliesPastWalls) {
    GameObject& player = Player({0, 0, 4});
    // The player's body is two colliders: two contacts in one step are still one hit.
    GameObject& arm = world.CreateObject("Arm", &player);
    arm.SetTag("Player");
    auto& armBox = arm.AddComponent<BoxCollider>();
    // The arm's box lies in front of the player's middle, at z 3.7 to 3.8, in the projectile's
    // path.
    armBox.center = {0, 0.9f, -0.25f};
    armBox.size = {0.6f, 0.6f, 0.1f};
    // A trigger wall halfway along the path: the projectile touches it first and must neither stop
    // nor be used up there.
    Wall("Glass", {0, 0.9f, 2}, {4, 4, 0.2f}).GetComponent<BoxCollider>()->isTrigger = true;
    BulletTemplate("Homing", true);
    const Ref<GameObject> bullet(
        world.Instantiate(*world.FindTemplate("Homing"), {0, 0.9f, 0}, Quat::Identity()));
    // The 4 m take about 0.4 s, so the rest of the second would show a second hit if there were
    // one.
    world.Advance(1.0);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(HealthOf(player).health, 399);
    EXPECT_TRUE(Logged("Giver Damage To player"));
}

TEST_F(ProjectilesTest, AHomingProjectileWithoutAPlayerWaitsWhereItIs) {
    BulletTemplate("Homing", true);
    GameObject& bullet = world.Instantiate(*world.FindTemplate("Homing"), {1, 2, 3}, Quat::Identity());
    world.Advance(1.0);
    EXPECT_EQ(bullet.transform().position(), (Vec3{1, 2, 3}));
    // Waiting costs no lifetime, so a projectile that finds its player late still has its full
    // flight ahead.
    EXPECT_FLOAT_EQ(bullet.GetComponent<DroneBullet>()->lifetime, 0);
    EXPECT_TRUE(Logged("PLayer Not Found"));

    // The player appears after the projectile has started, so the search must go on while it
    // waits. In 0.5 s it flies about 5 m, from z 3 to about 8: past 6, but still short of the
    // player at 13, whose health is untouched.
    GameObject& player = Player({1, 2, 13});
    world.Advance(0.5);
    EXPECT_GT(bullet.transform().position().z, 6.0f);
    EXPECT_FLOAT_EQ(HealthOf(player).health, 400);
}

TEST_F(ProjectilesTest, TheFlatPlaneProjectileFliesInThePlaneAndVanishesOnItsTarget) {
    GameObject& soldier = Character("Soldier US", {6, 8, 10});
    GameObject& t = world.CreateDetached("Goli");
    auto& ball = t.AddComponent<SphereCollider>();
    ball.radius = 0.1f;
    ball.isTrigger = true;
    t.AddComponent<Rigidbody2D>().gravityScale = 0;
    t.AddComponent<goli>();
    const Ref<GameObject> shot(world.Instantiate(t, {0, 0, 0}, Quat::Identity()));
    world.Step();
    // The way to the soldier, (6, 8, 10), is about 14.14 long, so x is 7 × 6 / 14.14 ≈ 2.97 and y
    // is 7 × 8 / 14.14 ≈ 3.96. The speed in the plane is therefore about 4.95 and not 7, since the
    // share for depth is lost.
    const Vec2 v = shot.Get()->GetComponent<Rigidbody2D>()->velocity;
    // Aimed in three dimensions, the depth dropped: 7 × (0.6, 0.8) / √2 in the plane.
    EXPECT_NEAR(v.x, 7 * 0.6f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(v.y, 7 * 0.8f / std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(soldier.IsDestroyPending());

    // Beside the soldier in the plane, it touches the soldier's box.
    const Ref<GameObject> second(world.Instantiate(t, {6, 9, 10}, Quat::Identity()));
    world.Step(3);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Logged("Hit!"));
    world.Advance(3.0);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace overmatch
