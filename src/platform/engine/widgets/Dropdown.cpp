/*
 * Keeps the chosen index in step with the options: SetOptions clamps it, while SetValue and
 * PlayerChoose turn down a bad index through IsOption.
 */
#include "platform/engine/widgets/Dropdown.h"

#include "platform/engine/core/World.h"

#include <algorithm>

namespace overmatch {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    const int last = options_.empty() ? 0 : static_cast<int>(options_.size()) - 1;
    // Choice 4 of a list cut to three options becomes 2, without an event.
    value_ = std::clamp(value_, 0, last);
}

void Dropdown::SetValue(int index) {
    if (!IsOption(index)) {
        LogOutOfRange(index);
        return;
    }
    value_ = index;
}

// An empty list leaves value_ at 0, which is no option, hence the check. The view points into
// options_, so replacing the options invalidates it.
std::string_view Dropdown::captionText() const {
    return IsOption(value_) ? std::string_view(options_[static_cast<std::size_t>(value_)])
                            : std::string_view();
}

bool Dropdown::PlayerChoose(int index) {
    if (!IsUsable()) return false;
    if (!IsOption(index)) {
        LogOutOfRange(index);
        return false;
    }
    if (index != value_) {
        value_ = index;
        onValueChanged.Invoke(index);
    }
    return true;
}

void Dropdown::LogOutOfRange(int index) const {
    world().log().Warning("drop-down '{}': option {} does not exist ({} options); ignored",
                          gameObject().Path(), index, options_.size());
}

}  // namespace overmatch
