/*
 * Routes both button handlers into one Switch, which plays the click when a source is set and then
 * switches the object. A null object still clicks, but only a warning is logged.
 */
#include "menus/OnOffManager.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void OnOffManager::SetFasle(GameObject* object) { Switch(object, false); }

void OnOffManager::SetActive(GameObject* object) { Switch(object, true); }

void OnOffManager::Switch(GameObject* object, bool active) {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
    if (object) {
        object->SetActive(active);
    } else {
        world().log().Warning("OnOffManager '{}': no object to {}", gameObject().Path(),
                              active ? "show" : "hide");
    }
}

}  // namespace overmatch
