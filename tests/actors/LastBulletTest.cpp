// The last-bullet view through the frame loop, with the kit's gun, follow camera and
// projectile pool: the last enemy at 20 health never starts it, at 15 the next shot does; the
// view runs from a time scale of 0.005 back to exactly 1 with the main camera and the
// gameplay interface off meanwhile; a pause during it stays a pause; the projectile, reused
// from the pool, starts its next flight cleared and with its camera off.

#include "actors/ActorRules.h"
#include "actors/BulletFollow.h"
#include "actors/LastBulletEffect.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/media/Camera.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/KitWorld.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

class LastBulletTest : public test::KitWorld {
protected:
    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* gameplay = nullptr;
    GameStateManager* controller = nullptr;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        Prefs(world).SetMode(1);
        InstallActorRules(world);
        BulletTemplate();

        GameObject& root = world.CreateDetached("Controller");
        controller = &root.AddComponent<GameStateManager>();
        gameplay = &world.CreateDetached("Gameplay", &root);
        controller->gameplayScreen = *gameplay;
        world.AttachToScene(root);

        player = &Character("Player", {0, 0, 0}, 1, 400);
        player->AddComponent<PlayerInput>();
        GunOf(*player).projectile = TemplateRef("Bullet");
        GunOf(*player).damage = 20;

        mainCamera = &world.CreateObject("MainCamera");
        mainCamera->SetTag("MainCamera");
        mainCamera->AddComponent<Camera>();
        auto& follow = mainCamera->AddComponent<FollowCamera>();
        follow.target = MotorOf(*player);
        follow.lookAhead = 35;
        controller->mainCam = *mainCamera;
    }

    void BulletTemplate() {
        GameObject& t = world.CreateDetached("Bullet");
        auto& projectile = t.AddComponent<Projectile>();
        projectile.speed = 100;
        auto& effect = t.AddComponent<LastBulletEffect>();
        GameObject& cam = world.CreateDetached("BulletCam", &t);
        cam.SetActive(false);
        cam.AddComponent<Camera>();
        auto& follow = cam.AddComponent<BulletFollow>();
        follow.timeLerpSpeed = 60;
        projectile.cameraAnimator = cam.AddComponent<Animator>();
        projectile.followCamera = cam;
        effect.lastBulletCam = cam;
        effect.bulletFollowCam = follow;
        GameObject& mesh = world.CreateDetached("Mesh", &t);
        mesh.SetActive(false);
        follow.bulletMesh = mesh;
        follow.trail = world.CreateDetached("Trail", &t);
        world.AddTemplate(t);
    }

    // The level's only enemy, 30 m ahead: the last one from the start.
    void Level(float enemyHealth) {
        enemy = &Character("Enemy", {0, 0, 30}, 2, enemyHealth);
        GameObject& level = world.CreateDetached("Level");
        level.AddComponent<LevelProgress>().enemy = {EnemyWave{{Ref<GameObject>(*enemy)}}};
        world.AttachToScene(level);
        world.Step();
    }

    FollowCamera& Follow() { return *mainCamera->GetComponent<FollowCamera>(); }
    Projectile* Bullet() {
        for (GameObject* root : world.Roots())
            if (root->name() == "Bullet") return root->GetComponent<Projectile>();
        return nullptr;
    }
    void Shoot() { ASSERT_TRUE(player->GetComponent<PlayerInput>()->ShootAt(*enemy)); }
    // Frames until the bullet's view is over, with the time scales it ran at.
    std::vector<float> RunView() {
        std::vector<float> scales;
        for (int frame = 0; frame < 100000 && Bullet()->gameObject().activeSelf(); ++frame) {
            scales.push_back(world.timeScale());
            world.Step();
        }
        return scales;
    }
};

TEST_F(LastBulletTest, TheLastEnemyAtTwentyNeverStartsTheView) {
    Level(40);
    Shoot();  // 40 → 20
    world.Step(30);
    EXPECT_FALSE(Follow().isCharacterWantLastBullet);
    EXPECT_EQ(Follow().cHealth.Get(), &HealthOf(*enemy));
    Shoot();
    EXPECT_FALSE(Bullet()->shouldDes);
    EXPECT_TRUE(HealthOf(*enemy).isDead());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_TRUE(mainCamera->activeSelf());
}

TEST_F(LastBulletTest, AtFifteenTheNextShotIsFollowedFromPointZeroZeroFiveBackToOne) {
    Level(35);
    Shoot();  // 35 → 15, an ordinary shot delivered at once
    EXPECT_FLOAT_EQ(HealthOf(*enemy).health, 15);
    EXPECT_EQ(world.timeScale(), 1.0f);
    world.Step(30);
    EXPECT_TRUE(Follow().isCharacterWantLastBullet);
    EXPECT_FALSE(Bullet()->gameObject().activeSelf());

    Shoot();
    EXPECT_TRUE(Bullet()->shouldDes);
    EXPECT_EQ(world.timeScale(), 0.005f);
    EXPECT_FALSE(mainCamera->activeSelf());
    EXPECT_FALSE(gameplay->activeSelf());
    EXPECT_FALSE(HealthOf(*enemy).isDead());  // the bullet carries the hit

    const std::vector<float> scales = RunView();
    ASSERT_GT(scales.size(), 2u);
    for (std::size_t i = 1; i < scales.size(); ++i) {
        EXPECT_GE(scales[i], scales[i - 1]);
        EXPECT_LT(scales[i], 0.5f);
    }
    EXPECT_TRUE(HealthOf(*enemy).isDead());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_TRUE(mainCamera->activeSelf());
    EXPECT_TRUE(gameplay->activeSelf());
    EXPECT_EQ(Bullet()->cameraAnimator.Get()->calls().size(), 1u);  // "InAction" near the target
}

TEST_F(LastBulletTest, APauseDuringTheViewStaysAPause) {
    Level(15);
    world.Step();
    Shoot();
    world.Step(100);
    const float before = world.timeScale();
    EXPECT_GT(before, 0.005f);
    controller->PauseGame();
    world.Step(60);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(Bullet()->gameObject().activeSelf());
    controller->ResumeGame();
    world.Step();
    EXPECT_LE(world.timeScale(), 0.5f);  // the view goes on in slow motion
    RunView();
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LastBulletTest, APooledProjectileStartsItsNextFlightClearedWithItsCameraOff) {
    Level(15);
    world.Step();
    Shoot();
    RunView();
    Projectile* first = Bullet();
    ASSERT_TRUE(first->enough);
    EXPECT_TRUE(first->followCamera.Get()->activeSelf());  // left on by the view's end

    // The last enemy has fallen: the same copy flies an ordinary shot at its body.
    world.Step();
    ASSERT_TRUE(GunOf(*player).Fire({0, 0, 1}));
    EXPECT_EQ(Bullet(), first);
    EXPECT_FALSE(first->shouldDes);
    EXPECT_FALSE(first->enough);
    EXPECT_FALSE(first->followCamera.Get()->activeSelf());
    EXPECT_EQ(world.timeScale(), 1.0f);
    world.Step(120);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LastBulletTest, WithoutALevelProgressOrOutsideTheCampaignNothingIsArmed) {
    enemy = &Character("Enemy", {0, 0, 30}, 2, 15);
    world.Step(5);
    EXPECT_FALSE(Follow().isCharacterWantLastBullet);
    Shoot();
    EXPECT_FALSE(Bullet()->shouldDes);
}

TEST_F(LastBulletTest, InTeamBattleTheLastEnemyIsNeverFollowed) {
    Prefs(world).SetMode(2);
    Level(15);
    world.Step(5);
    EXPECT_FALSE(Follow().isCharacterWantLastBullet);
    Shoot();
    EXPECT_FALSE(Bullet()->shouldDes);
    EXPECT_EQ(world.timeScale(), 1.0f);
}

}  // namespace
}  // namespace overmatch
