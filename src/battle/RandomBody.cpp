/*
 * Each activation hides a list's variants before showing the drawn one, so one left active cannot
 * show beside it.
 */
#include "battle/RandomBody.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void RandomBody::OnEnable() {
    // ShowOneOf indexes its list without a check, so an empty one must not reach it.
    if (!hairs.empty()) hairsIndex_ = ShowOneOf(hairs);
    if (!faces.empty()) faceIndex_ = ShowOneOf(faces);
}

int RandomBody::ShowOneOf(const std::vector<Ref<GameObject>>& variants) {
    for (const Ref<GameObject>& variant : variants) {
        if (GameObject* o = variant.Get()) o->SetActive(false);
    }
    const int index = world().random().Range(0, static_cast<int>(variants.size()));
    if (GameObject* shown = variants[static_cast<std::size_t>(index)].Get()) shown->SetActive(true);
    return index;
}

}  // namespace overmatch
