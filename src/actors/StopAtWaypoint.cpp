/*
 * Hands the player's character between its AI walk and a stand in cover. Entering the trigger
 * volume runs Arrive, which stops the AI, draws the selected gun and pins the body; TakeNextCover
 * later runs Leave, which sends the character on in timed steps. The two halves are joined by the
 * stored player, so TakeNextCover only logs before a first arrival.
 */
#include "actors/StopAtWaypoint.h"

#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WaypointList.h"
#include "platform/kit/WeaponInventory.h"
#include "profile/ProfileServices.h"

namespace overmatch {
namespace {

constexpr double kUnequipDelay = 0.5;  // seconds from the call to the gun put away
constexpr double kWalkOnDelay = 1.0;   // seconds from the gun put away to the AI walking on

// The five behaviours that walk the player's character between covers.
void SetAIEnabled(GameObject& character, bool value) {
    if (auto* c = character.GetComponent<AIWaypoints>()) c->SetEnabled(value);
    if (auto* c = character.GetComponent<AIMovement>()) c->SetEnabled(value);
    if (auto* c = character.GetComponent<AIAim>()) c->SetEnabled(value);
    if (auto* c = character.GetComponent<AIFighterBrain>()) c->SetEnabled(value);
    if (auto* c = character.GetComponent<AICover>()) c->SetEnabled(value);
}

// Rotation stays frozen in both states, so physics contacts cannot tip the character over; only
// the position is released for walking.
void Constrain(GameObject& character, bool freezePosition) {
    Rigidbody* body = character.GetComponent<Rigidbody>();
    if (!body) return;
    body->constraints.freezePositionX = freezePosition;
    body->constraints.freezePositionY = freezePosition;
    body->constraints.freezePositionZ = freezePosition;
    body->constraints.freezeRotationX = true;
    body->constraints.freezeRotationY = true;
    body->constraints.freezeRotationZ = true;
}

}  // namespace

void StopAtWaypoint::OnTriggerEnter(Collider& other) {
    // Only the player's character stops here; the controller may sit above the collider.
    if (auto* controller = other.gameObject().GetComponentInParent<PlayerController>()) {
        Arrive(controller->gameObject());
    }
}

void StopAtWaypoint::Arrive(GameObject& character) {
    // One hand-over per arrival: the level's progress re-arms the volume for a later visit.
    if (BoxCollider* volume = GetComponent<BoxCollider>()) volume->SetEnabled(false);
    // Kept for TakeNextCover and Leave, which receive no character of their own.
    player = character;
    LevelProgress* progress = LevelProgress::instance(world());
    // Without a level progress the hand-over still goes on; only the cover flag and the enemies'
    // sight are skipped.
    if (progress) {
        progress->inCover = true;
        progress->ActiveEnemySight();
    } else {
        world().log().Error("StopAtWaypoint '{}': the level has no progress; no enemy is told",
                            gameObject().Path());
    }
    SetAIEnabled(character, false);
    if (auto* controller = character.GetComponent<PlayerController>()) {
        if (auto* inventory = character.GetComponent<WeaponInventory>()) {
            const int gun = Prefs(world()).GetCurrentlySelectedGun();
            const WeaponDescription* weapon = inventory->At(gun);
            if (!weapon) {
                world().log().Error("StopAtWaypoint: the inventory has no gun {}; drawing gun 0", gun);
                // If gun 0 is missing too, weapon stays null and no gun is set to be drawn.
                weapon = inventory->At(0);
            }
            if (weapon) controller->SetWeaponToEquip(*weapon);
        }
    }
    Constrain(character, true);
}

void StopAtWaypoint::TakeNextCover() {
    if (!player) {
        world().log().Info("No Player");
        return;
    }
    StartCoroutine(Leave());
}

// The player is looked up again after each wait, since the character may be destroyed while the
// coroutine sleeps. The walk resumes 0.5 + 1.0 = 1.5 s after the call.
Routine StopAtWaypoint::Leave() {
    co_await Wait(kUnequipDelay);
    if (GameObject* character = player.Get()) {
        if (auto* controller = character->GetComponent<PlayerController>()) controller->Unequip();
    }
    // This wait leaves time for the gun to be put away before the AI moves the character.
    co_await Wait(kWalkOnDelay);
    if (GameObject* character = player.Get()) {
        SetAIEnabled(*character, true);
        // Arrive leaves the motor alone, so this covers a motor switched off elsewhere during the
        // stop.
        if (auto* motor = character->GetComponent<CharacterMotor>()) motor->SetEnabled(true);
        // The animator may sit on the character's model below it.
        if (auto* animator = character->GetComponentInChildren<Animator>(true))
            animator->applyRootMotion = true;
        Constrain(*character, false);
    }
}

}  // namespace overmatch
