/*
 * Answers the entry of an object tagged "Player" in a fixed order: outlines, then activations,
 * then deactivations. Nothing is remembered between entries, so each one repeats the whole pass.
 */
#include "actors/EnableNextPosition.h"

#include "platform/effects/Outline.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"

namespace overmatch {

void EnableNextPosition::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (enableOutline) {
        for (const Ref<GameObject>& o : enemyForOuline) {
            GameObject* enemy = o.Get();
            // An entry that gives no object is skipped without a warning; only an enemy that is
            // there but has no outline is reported.
            if (!enemy) continue;
            // The highlight may sit on the character's model below its root.
            if (Outline* outline = enemy->GetComponentInChildren<Outline>(true)) {
                outline->SetEnabled(true);
            } else {
                world().log().Warning("EnableNextPosition '{}': '{}' has no outline to switch on",
                                      gameObject().Path(), enemy->Path());
            }
        }
    }
    for (const Ref<GameObject>& o : nextPosition) {
        if (GameObject* target = o.Get()) target->SetActive(true);
    }
    // Runs after the activations, so an object named in both lists ends up off.
    for (const Ref<GameObject>& o : DisableObj) {
        if (GameObject* target = o.Get()) target->SetActive(false);
    }
}

}  // namespace overmatch
