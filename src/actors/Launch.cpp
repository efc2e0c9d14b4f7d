/*
 * Copies a projectile template at the launcher's pose and gives it one starting velocity; after
 * that the physics moves it, with no further steering from here.
 */
#include "actors/Launch.h"

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"

namespace overmatch {

GameObject* Launch(Component& launcher, const TemplateRef& bullet, float speed) {
    World& world = launcher.world();
    const GameObject* original = bullet.Resolve(world);
    if (!original) {
        world.log().Error("'{}' has no bullet template to fire ('{}')", launcher.gameObject().Path(),
                          bullet.name());
        return nullptr;
    }
    const Transform& from = launcher.transform();
    GameObject& copy = world.Instantiate(*original, from.position(), from.rotation());
    if (Rigidbody* body = copy.GetComponent<Rigidbody>()) {
        // The direction is the launcher's forward, scaled by speed.
        body->velocity = from.forward() * speed;
    } else {
        world.log().Error("The bullet template '{}' has no Rigidbody; its copy does not fly", bullet.name());
    }
    // Also returned when it has no Rigidbody, so a non-null result does not prove that it flies.
    return &copy;
}

}  // namespace overmatch
