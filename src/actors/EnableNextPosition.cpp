#include "actors/EnableNextPosition.h"

#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"

namespace overmatch {

void EnableNextPosition::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (enableOutline && !enemyForOuline.empty()) {
        // The outline highlight effect is not part of this build yet.
        world().log().Warning("EnableNextPosition '{}': no outline effect to highlight {} enemies",
                              gameObject().Path(), enemyForOuline.size());
    }
    for (const Ref<GameObject>& o : nextPosition) {
        if (GameObject* target = o.Get()) target->SetActive(true);
    }
    for (const Ref<GameObject>& o : DisableObj) {
        if (GameObject* target = o.Get()) target->SetActive(false);
    }
}

}  // namespace overmatch
