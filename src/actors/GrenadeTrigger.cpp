/*
 * Wears down an integer health one gunshot at a time and, at zero or below, sets off the linked
 * grenade once, then changes how the object looks.
 */
#include "actors/GrenadeTrigger.h"

#include "platform/effects/Outline.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void GrenadeTrigger::Start() { currentHealth = health; }

void GrenadeTrigger::OnHitGrenade() {
    if (destroyed) return;
    currentHealth -= damageScale;
    if (currentHealth > 0) return;
    if (Grenade* charge = grenade.Get()) {
        charge->Activate();
    } else {
        world().log().Warning("GrenadeTrigger on '{}' has no grenade to set off", gameObject().Path());
    }
    destroyed = true;
    if (Outline* highlight = GetComponent<Outline>()) highlight->SetEnabled(false);
    // The hiding below is for barrels; other objects end here with their model still shown.
    if (!gameObject().CompareTag(kBarrelTag)) return;
    if (Transform* model = transform().GetChild(0)) {
        model->gameObject().SetActive(false);
    } else {
        world().log().Warning("The barrel '{}' has no first child to hide", gameObject().Path());
    }
}

}  // namespace overmatch
