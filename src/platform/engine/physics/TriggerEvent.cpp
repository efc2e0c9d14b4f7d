/*
 * Passes trigger enters and exits on to the bound events, both through one tag test.
 */
#include "platform/engine/physics/TriggerEvent.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace overmatch {

GameObject* TriggerEvent::Matching(Collider& other) const {
    GameObject& o = other.gameObject();
    return tagFilter.empty() || o.CompareTag(tagFilter) ? &o : nullptr;
}

void TriggerEvent::OnTriggerEnter(Collider& other) {
    if (GameObject* o = Matching(other)) onEnter.Invoke(o);
}

// The tag is tested afresh on exit, so retagging an object inside the volume changes whether its
// exit is reported.
void TriggerEvent::OnTriggerExit(Collider& other) {
    if (GameObject* o = Matching(other)) onExit.Invoke(o);
}

}  // namespace overmatch
