/*
 * Lets a player's click reach the onClick handlers only when Control::IsUsable agrees.
 */
#include "platform/engine/widgets/Button.h"

namespace overmatch {

bool Button::Click() {
    if (!IsUsable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace overmatch
