/*
 * Aims once at its start and leaves the flight to the physics body, so a character that moves
 * later is not followed.
 */
#include "actors/goli.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"

namespace overmatch {

void goli::Start() {
    rb = GetComponent<Rigidbody2D>();
    target = world().FindObjectOfType<CharacterMotor>();
    // Scheduled ahead of the checks below, so that a projectile without a target or body still
    // disappears.
    world().Destroy(gameObject(), kLifetime);
    const CharacterMotor* aim = target.Get();
    if (!aim) {
        world().log().Warning("goli on '{}' finds no character to fly at; it stays where it is",
                              gameObject().Path());
        return;
    }
    // An offset of (3, 0, 4) normalises to (0.6, 0, 0.8), which at speed 7 gives a velocity of
    // (4.2, 0).
    const Vec3 direction = (aim->transform().position() - transform().position()).Normalized();
    moveDirection = Vec2{direction.x, direction.y} * moveSpeed;
    if (Rigidbody2D* body = rb.Get()) {
        body->velocity = moveDirection;
    } else {
        world().log().Warning("goli on '{}' has no Rigidbody2D; it does not fly", gameObject().Path());
    }
}

void goli::OnTriggerEnter(Collider& other) {
    if (hit_ || other.gameObject().name() != kTargetName) return;
    hit_ = true;
    world().log().Info("Hit!");
    world().Destroy(gameObject());
}

}  // namespace overmatch
