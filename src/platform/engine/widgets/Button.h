#pragma once
// A push button: a player's click fires onClick.

#include "platform/engine/events/Event.h"
#include "platform/engine/widgets/Control.h"

#include <string_view>

namespace overmatch {

class Button : public Control {
public:
    static constexpr std::string_view kKindName = "Button";

    Event<> onClick;

    // A player's click: refused (false) unless the button is usable.
    bool Click();

    std::vector<const BindingList*> bindingLists() const override { return {&onClick.bindings()}; }

    static void Reflect(Reflector<Button>& r) {
        r.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    }
};

}  // namespace overmatch
