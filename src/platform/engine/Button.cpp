/*
 * Invokes onClick only while the button is usable, and reports whether it did.
 */
#include "platform/engine/Button.h"

namespace overmatch {

bool Button::Click() {
    if (!IsUsable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace overmatch
