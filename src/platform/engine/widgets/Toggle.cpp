/*
 * An accepted request returns true even when the switch already had that value.
 */
#include "platform/engine/widgets/Toggle.h"

namespace overmatch {

bool Toggle::PlayerSet(bool value) {
    if (!IsUsable()) return false;
    if (value != isOn_) {
        isOn_ = value;
        onValueChanged.Invoke(value);
    }
    return true;
}

}  // namespace overmatch
