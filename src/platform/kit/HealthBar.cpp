/*
 * Each LateUpdate looks up the image and the health again, so a changed target or fill takes
 * effect that frame.
 */
#include "platform/kit/HealthBar.h"

#include "platform/engine/widgets/Image.h"
#include "platform/kit/CharacterHealth.h"

namespace overmatch {

void HealthBar::LateUpdate() {
    Image* image = fill ? fill.Get() : GetComponent<Image>();
    const GameObject* character = target.Get();
    const CharacterHealth* health = character ? character->GetComponent<CharacterHealth>() : nullptr;
    if (!image || !health) return;
    // A health of 30 out of 120 fills 0.25; a maximum of zero or less gives an empty bar instead
    // of a division by zero.
    image->SetFillAmount(health->maximumHealth > 0 ? health->health / health->maximumHealth : 0.0f);
}

}  // namespace overmatch
