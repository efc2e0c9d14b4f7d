#include "platform/kit/Crosshair.h"

#include "platform/engine/widgets/Image.h"
#include "platform/engine/core/World.h"
#include "platform/kit/KitRules.h"

namespace overmatch {

void Crosshair::Refresh() {
    const auto& rule = world().State<KitRules>().crosshairVisible;
    visible_ = !rule || rule();
    if (Image* mark = image ? image.Get() : GetComponent<Image>()) mark->SetEnabled(visible_);
}

}  // namespace overmatch
