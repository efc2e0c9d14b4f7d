/*
 * Writes a randomly picked entry of `mats` to the renderer on activation; an empty list leaves the
 * material as it was.
 */
#include "actors/CoverTexture.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void CoverTexture::OnEnable() {
    if (mats.empty()) return;
    MeshRenderer* target = renderer.Get();
    if (!target) {
        world().log().Warning("CoverTexture on '{}' has no renderer to give a skin", gameObject().Path());
        return;
    }
    // With 3 materials this must give 0, 1 or 2, as the next line uses it unchecked.
    index = world().random().Range(0, static_cast<int>(mats.size()));
    target->material = mats[static_cast<std::size_t>(index)];
}

}  // namespace overmatch
