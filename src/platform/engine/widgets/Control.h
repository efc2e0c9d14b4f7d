#pragma once
// Base of the widgets a player works: button, toggle, slider, text input and drop-down.
// A value written by code fires no change event; a player's action (the Player* and Click
// operations, called by the host's front end) fires them, and acts only while the control is
// usable: interactable, enabled, on an object active in the hierarchy, and not covered by a
// panel that covers the screen (ScreenBlocker).

#include "platform/engine/core/Component.h"
#include "platform/engine/events/BindingList.h"

#include <vector>

namespace overmatch {

class GameObject;

class Control : public Component {
public:
    bool interactable = true;

    bool IsUsable() const;
    // The object of the covering panel on top of the screen when this control lies outside
    // it; null when no covering panel is up or the control is inside the one on top.
    const GameObject* CoveredBy() const;

    // The bindings of each of the control's events, so that the host can name a control by the
    // handler it is bound to.
    virtual std::vector<const BindingList*> bindingLists() const = 0;

protected:
    Control() = default;
};

}  // namespace overmatch
