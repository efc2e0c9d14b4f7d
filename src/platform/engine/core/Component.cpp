/*
 * Passes a component's requests on to its world, which does the enabling, scheduling and running
 * of routines.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/World.h"

#include <algorithm>

namespace overmatch {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) { world().SetComponentEnabled(*this, value); }

void Component::InvokeMember(void (Component::*fn)(), double delay, double rate) {
    World& w = world();
    // A negative delay counts as zero. The current epoch goes along for comparison later.
    w.scheduler().Schedule(*this, fn, w.time() + std::max(0.0, delay), rate, epoch_);
}

void Component::StartCoroutine(Routine routine) {
    World& w = world();
    w.routines_.Start(w, *this, std::move(routine));
}

}  // namespace overmatch
