#pragma once
// An on/off switch. SetIsOn (code) is silent; a player's change fires onValueChanged.

#include "platform/engine/events/Event.h"
#include "platform/engine/widgets/Control.h"

#include <string_view>

namespace overmatch {

class Toggle : public Control {
public:
    static constexpr std::string_view kKindName = "Toggle";

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { isOn_ = value; }

    // A player's action: refused (false) unless usable; fires only when the value changes.
    bool PlayerSet(bool value);
    bool PlayerToggle() { return PlayerSet(!isOn_); }

    std::vector<const BindingList*> bindingLists() const override { return {&onValueChanged.bindings()}; }

    static void Reflect(Reflector<Toggle>& r) {
        r.Field("interactable", &Toggle::interactable)
            .Field("isOn", &Toggle::isOn_)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

private:
    bool isOn_ = false;
};

}  // namespace overmatch
