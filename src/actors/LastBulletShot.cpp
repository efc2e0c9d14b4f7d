/*
 * Decides when the level's last enemy is to be finished with a followed bullet, and switches the
 * shot over to it. The aim check casts a ray from the middle of the view and stores its verdict in
 * the camera's isCharacterWantLastBullet; the shot hook later reads that flag from the player's
 * camera and hands the hit to the projectile. The functions keep no state of their own: it lives
 * in the camera, the level progress and the shot.
 */
#include "actors/LastBulletShot.h"

#include "actors/BulletFollow.h"
#include "actors/LastBulletEffect.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/Gun.h"
#include "platform/kit/Projectile.h"
#include "platform/kit/Shot.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/ScenePlayMode.h"

namespace overmatch::last_bullet {
namespace {

bool InCampaign(World& world) { return ScenePlayMode::Of(world) == PlayerPrefsManager::CampaignMode; }

// Null at any missing link, whether the controller, its mainCam or a FollowCamera on it; the
// caller treats that as not armed.
FollowCamera* PlayerCamera(World& world) {
    const GameStateManager* controller = GameStateManager::instance(world);
    const GameObject* camera = controller ? controller->mainCam.Get() : nullptr;
    return camera ? camera->GetComponent<FollowCamera>() : nullptr;
}

}  // namespace

void CheckForLastCharacterHealth(FollowCamera& camera) {
    World& world = camera.world();
    if (!InCampaign(world)) return;
    const LevelProgress* progress = LevelProgress::instance(world);
    if (!progress || !progress->isLastEnemy) return;
    const Camera* view = camera.camera();
    if (!view) {
        world.log().Warning("FollowCamera '{}' has no Camera to aim with", camera.gameObject().Path());
        return;
    }
    // The view looks past the player's own figure, and through trigger volumes, as a shot does.
    const CharacterMotor* own = camera.target.Get();
    const auto seen = [own](const Collider& c) { return !own || !c.transform().IsChildOf(own->transform()); };
    RaycastHit hit;
    if (!world.physics().Raycast(view->ViewportPointToRay({0.5f, 0.5f}), hit, Physics::kUnlimited, false,
                                 seen)) {
        // Nothing lies under the middle of the view, so an arming from an earlier check must not
        // last.
        camera.isCharacterWantLastBullet = false;
        return;
    }
    const GameObject* last = progress->lastEnemy.Get();
    if (!last) return;
    // A character's colliders may sit below its root: the character is what was looked at.
    const Collider* struck = hit.collider.Get();
    CharacterHealth* health = struck ? struck->gameObject().GetComponentInParent<CharacterHealth>() : nullptr;
    const GameObject* looked = health ? &health->gameObject() : (struck ? &struck->gameObject() : nullptr);
    // A wall or another character in front is struck first and disarms the camera.
    if (looked != last) {
        camera.isCharacterWantLastBullet = false;
        return;
    }
    // health is null when the last enemy has no CharacterHealth; the test below checks for that
    // first and disarms.
    camera.cHealth = health;
    // A fallen last enemy stays in view for a while: shots at its body are ordinary ones.
    if (!health || health->isDead()) {
        camera.isCharacterWantLastBullet = false;
    } else if (health->health <= kNearlyDead) {
        // 15 health arms the camera; at 16 neither branch runs and the flag stays as it was.
        camera.isCharacterWantLastBullet = true;
    }
}

void OnProjectileTaken(Gun& gun, Shot& shot, Projectile& projectile) {
    World& world = gun.world();
    if (!InCampaign(world) || !gun.isPlayerGun()) return;
    const LevelProgress* progress = LevelProgress::instance(world);
    if (!progress || !progress->isLastEnemy) return;
    const FollowCamera* camera = PlayerCamera(world);
    if (!camera || !camera->isCharacterWantLastBullet) return;
    // One view at a time: a shot fired while a bullet is followed is an ordinary one.
    if (world.FindObjectOfType<BulletFollow>()) return;
    LastBulletEffect* effect = projectile.GetComponent<LastBulletEffect>();
    if (!effect) {
        world.log().Warning("The projectile '{}' has no LastBulletEffect; the last bullet is not followed",
                            projectile.gameObject().Path());
        return;
    }
    // Each check that can refuse the view comes before this line, so a refused shot keeps the menu
    // and its ordinary hit.
    if (GameStateManager* controller = GameStateManager::instance(world)) controller->HideGameplayMenu();
    projectile.ShouldDestroy(true);
    if (GameObject* last = progress->lastEnemy.Get()) projectile.CalculateDistance(*last);
    shot.deliverHit = false;
    effect->StartBulletEffect();
}

// Projectiles without a LastBulletEffect or a linked BulletFollow pass through unchanged.
void OnProjectileHeld(Projectile& projectile) {
    const LastBulletEffect* effect = projectile.GetComponent<LastBulletEffect>();
    if (BulletFollow* follow = effect ? effect->bulletFollowCam.Get() : nullptr) follow->HideBulletMesh();
}

}  // namespace overmatch::last_bullet
