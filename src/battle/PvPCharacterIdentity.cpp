/*
 * Hides the character's marker at creation, then at each enabling starts two independent timers:
 * one shows the marker in its side's colour, the other turns the spawn outlines off.
 */
#include "battle/PvPCharacterIdentity.h"

#include "battle/PvPEnemyType.h"
#include "battle/PvPPlayerIdentity.h"
#include "platform/engine/core/GameObject.h"

namespace overmatch {

void PvPCharacterIdentity::Awake() {
    type_ = GetComponent<PvPEnemyType>();
    if (Image* marker = dot.Get()) marker->gameObject().SetActive(false);
}

void PvPCharacterIdentity::OnEnable() {
    StartCoroutine(ShowMarker());
    StartCoroutine(HideOutlines());
}

Routine PvPCharacterIdentity::ShowMarker() {
    co_await Wait(kMarkerDelay);
    // Looked up after the wait, because the image may be destroyed in the meantime.
    Image* marker = dot.Get();
    if (!marker) co_return;
    marker->gameObject().SetActive(true);
    if (const PvPEnemyType* type = type_.Get()) {
        // Tested first, so it wins if both flags are set; with neither, the marker keeps the
        // sprite it had.
        if (type->isPlayerAI) {
            marker->sprite = blue;
        } else if (type->isEnemy) {
            marker->sprite = red;
        }
    }
}

Routine PvPCharacterIdentity::HideOutlines() {
    co_await Wait(kSpawnOutlineSeconds);
    DisableOutlines(outlines);
}

}  // namespace overmatch
