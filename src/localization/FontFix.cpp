/*
 * Gives the Text on the same object theFont whenever the component is enabled, or logs a warning
 * if there is none.
 */
#include "localization/FontFix.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

namespace overmatch {

void FontFix::OnEnable() {
    if (Text* text = GetComponent<Text>()) {
        text->font = theFont;
    } else {
        world().log().Warning("FontFix '{}': no Text on this object", gameObject().Path());
    }
}

}  // namespace overmatch
