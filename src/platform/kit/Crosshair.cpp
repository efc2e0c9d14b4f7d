/*
 * Copies the rules' choice onto the image; when the rules give no answer, the mark is shown.
 */
#include "platform/kit/Crosshair.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/kit/KitRules.h"

namespace overmatch {

void Crosshair::Refresh() {
    visible_ = world().State<KitRules>().crosshairVisible().value_or(true);
    if (Image* mark = image ? image.Get() : GetComponent<Image>()) mark->SetEnabled(visible_);
}

}  // namespace overmatch
