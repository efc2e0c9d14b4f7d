/*
 * Counts gunshots against an integer health and, on the shot that uses it up, runs the vehicle's
 * destruction once. Each linked piece is looked up on its own, so a missing one skips just its own
 * step. The kill is reported by Destroyed through a delayed call, so destroyed turns true
 * kCountDelay seconds before isDead.
 */
#include "actors/ExplosiveObjects.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void ExplosiveObjects::Start() { currentHealth = health; }

void ExplosiveObjects::OnHitGrenade() {
    if (destroyed) return;
    // With health 100 and damageScale 10, nine hits leave 10 and the tenth reaches 0, which
    // already counts as destroyed.
    currentHealth -= damageScale;
    if (currentHealth > 0) return;
    destroyed = true;
    Log& log = world().log();
    const std::string path = gameObject().Path();
    if (Grenade* charge = grenade.Get()) {
        charge->Activate();
    } else {
        log.Warning("ExplosiveObjects on '{}' has no grenade to set off", path);
    }
    if (WaypointMover* mover = pathMover.Get()) mover->Stop();
    if (Rigidbody* body = rb.Get()) {
        // A kinematic body ignores gravity, so both flags must change for the vehicle to drop.
        body->isKinematic = false;
        body->useGravity = true;
    }
    for (const Ref<TyreRotation>& wheel : rotaionsObj) {
        if (TyreRotation* spinner = wheel.Get()) spinner->SetEnabled(false);
    }
    if (Outline* highlight = outline.Get()) world().Destroy(*highlight);
    Invoke(&ExplosiveObjects::Destroyed, kCountDelay);
}

void ExplosiveObjects::Destroyed() {
    isDead = true;
    if (LevelProgress* progress = LevelProgress::instance(world())) {
        progress->EnemyDead(&gameObject());
    } else {
        world().log().Warning("ExplosiveObjects on '{}' is destroyed but no level progress counts it",
                              gameObject().Path());
    }
}

void ExplosiveObjects::LevelFailed() {
    if (GameStateManager* controller = GameStateManager::instance(world())) {
        controller->LevelFailed();
    } else {
        world().log().Warning("ExplosiveObjects on '{}': no level controller to fail the level",
                              gameObject().Path());
    }
}

}  // namespace overmatch
