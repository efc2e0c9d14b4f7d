/*
 * Forwards trigger enter and exit to events, filtered by tag.
 */
#include "platform/engine/TriggerEvent.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"

namespace overmatch {

// An empty filter lets every object through; null tells the callers to invoke nothing.
GameObject* TriggerEvent::Matching(Collider& other) const {
    GameObject& o = other.gameObject();
    return tagFilter.empty() || o.CompareTag(tagFilter) ? &o : nullptr;
}

void TriggerEvent::OnTriggerEnter(Collider& other) {
    if (GameObject* o = Matching(other)) onEnter.Invoke(o);
}

void TriggerEvent::OnTriggerExit(Collider& other) {
    if (GameObject* o = Matching(other)) onExit.Invoke(o);
}

}  // namespace overmatch
