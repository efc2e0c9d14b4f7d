#pragma once
// The campaign's last-bullet shot, as rules on the kit's hooks (installed by ActorRules):
//   - the aim check after each placement of a follow camera: the level's last enemy in the
//     middle of the view, alive with at most 15 health, arms the camera
//     (isCharacterWantLastBullet);
//   - the player's shot with an armed camera: its projectile stays at the target, carries the
//     hit there, and its own camera starts the view (LastBulletEffect);
//   - the projectile's arrival: the bullet and its trail are hidden.
// The level's progress and the player's camera are looked up at each check and shot, since
// neither exists when the gun is made. Without a level progress nothing happens; outside the
// campaign neither rule acts.

namespace overmatch {

class FollowCamera;
class Gun;
class Projectile;
struct Shot;

namespace last_bullet {

inline constexpr float kNearlyDead = 15;

void CheckForLastCharacterHealth(FollowCamera& camera);
void OnProjectileTaken(Gun& gun, Shot& shot, Projectile& projectile);
void OnProjectileHeld(Projectile& projectile);

}  // namespace last_bullet
}  // namespace overmatch
