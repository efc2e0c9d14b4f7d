/*
 * Start schedules Reveal; the target is resolved only when the delay ends, so one missing by then
 * gives a warning.
 */
#include "session/DelayedReveal.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void DelayedReveal::Start() { Invoke(&DelayedReveal::Reveal, delay); }

void DelayedReveal::Reveal() {
    if (GameObject* o = target.Get()) {
        o->SetActive(true);
    } else {
        world().log().Warning("{}: DelayedReveal has no target to reveal", gameObject().Path());
    }
}

}  // namespace overmatch
