/*
 * Checks a game-time deadline each frame and, once past it, spawns an unrotated copy of the bullet
 * template at its own position.
 */
#include "actors/Monster.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void Monster::Start() {
    fireRate = kFireRate;
    nextFire = world().time();
}

void Monster::Update() { CheckIfTimeToFire(); }

void Monster::CheckIfTimeToFire() {
    if (!(world().time() > nextFire)) return;
    // Set before the template is looked up, so a missing one logs once per interval, not each
    // frame.
    nextFire = world().time() + fireRate;
    const GameObject* original = bullet.Resolve(world());
    if (!original) {
        world().log().Error("Monster on '{}' has no bullet template to fire ('{}')", gameObject().Path(),
                            bullet.name());
        return;
    }
    world().Instantiate(*original, transform().position(), Quat::Identity());
}

}  // namespace overmatch
