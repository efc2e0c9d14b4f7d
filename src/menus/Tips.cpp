/*
 * Looks up the Text on its own object at each call and blanks it, logging a warning when there is
 * none.
 */
#include "menus/Tips.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

namespace overmatch {

void Tips::ShowTip() {
    text = GetComponent<Text>();
    if (Text* line = text.Get()) {
        line->text = " ";
    } else {
        world().log().Warning("Tips '{}': no Text on this object to show a tip in", gameObject().Path());
    }
}

}  // namespace overmatch
