/*
 * Both handlers end in Switch, which looks up the outline at each call instead of keeping it. An
 * object without one gets a warning and is otherwise left alone.
 */
#include "battle/OutlineDisabler.h"

#include "platform/effects/Outline.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void OutlineDisabler::DisableOutline() { Switch(false); }

void OutlineDisabler::EnableOutline() { Switch(true); }

void OutlineDisabler::Switch(bool on) {
    if (Outline* outline = GetComponent<Outline>()) {
        outline->SetEnabled(on);
    } else {
        world().log().Warning("OutlineDisabler '{}': no Outline on its object", gameObject().Path());
    }
}

}  // namespace overmatch
