/*
 * Copies the agreement string into the text widget on every enable, replacing whatever stood
 * there; with no widget bound it logs a warning instead.
 */
#include "menus/PrivacyPolicy.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

namespace overmatch {

void PrivacyPolicy::OnEnable() {
    if (Text* text = m_Text_privacyPolicy.Get()) {
        text->text = AgrementText;
    } else {
        world().log().Warning("PrivacyPolicy '{}': no m_Text_privacyPolicy to show the agreement in",
                              gameObject().Path());
    }
}

}  // namespace overmatch
