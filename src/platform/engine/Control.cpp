/*
 * Combines a control's own flag with its component and hierarchy state.
 */
#include "platform/engine/Control.h"

#include "platform/engine/GameObject.h"

namespace overmatch {

bool Control::IsUsable() const { return interactable && enabled() && gameObject().activeInHierarchy(); }

}  // namespace overmatch
