/*
 * Decides whether a player may work a control, from its own state and the panel on top.
 */
#include "platform/engine/widgets/Control.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/widgets/ScreenBlocker.h"

namespace overmatch {

bool Control::IsUsable() const {
    return interactable && enabled() && gameObject().activeInHierarchy() && !CoveredBy();
}

const GameObject* Control::CoveredBy() const {
    const ScreenBlocker* top = ScreenBlocker::Topmost(world());
    // With nested panels, a control in the outer one counts as covered while the inner one is up.
    if (!top || transform().IsChildOf(top->transform())) return nullptr;
    return &top->gameObject();
}

}  // namespace overmatch
