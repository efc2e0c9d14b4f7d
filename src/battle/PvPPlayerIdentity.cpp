/*
 * Each enable starts a fresh coroutine that waits kSpawnOutlineSeconds, then disables the outlines
 * listed at that moment, not those listed at enable.
 */
#include "battle/PvPPlayerIdentity.h"

namespace overmatch {

void DisableOutlines(const std::vector<Ref<Outline>>& outlines) {
    for (const Ref<Outline>& ref : outlines) {
        if (Outline* outline = ref.Get()) outline->SetEnabled(false);
    }
}

void PvPPlayerIdentity::OnEnable() { StartCoroutine(HideOutlines()); }

Routine PvPPlayerIdentity::HideOutlines() {
    co_await Wait(kSpawnOutlineSeconds);
    DisableOutlines(outlines);
}

}  // namespace overmatch
