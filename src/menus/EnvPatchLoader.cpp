/*
 * Switches scenery patches on and off for the scene's controls, skipping list entries that are not
 * set.
 */
#include "menus/EnvPatchLoader.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void EnvPatchLoader::Reflect(Reflector<EnvPatchLoader>& r) {
    r.Field("patches", &EnvPatchLoader::patches)
        .Handler("HideAllPatches", &EnvPatchLoader::HideAllPatches)
        .Handler("LoadPatch", &EnvPatchLoader::LoadPatch);
}

void EnvPatchLoader::HideAllPatches() {
    for (const Ref<GameObject>& patch : patches) {
        if (GameObject* o = patch.Get()) o->SetActive(false);
    }
}

// Adds to what is on show, since it hides nothing: after LoadPatch(0), LoadPatch(2) leaves both
// on. Call HideAllPatches first to have one alone.
void EnvPatchLoader::LoadPatch(int index) {
    if (index < 0 || index >= static_cast<int>(patches.size())) {
        world().log().Warning("EnvPatchLoader '{}': no patch {} among {}; nothing shown", gameObject().Path(),
                              index, patches.size());
        return;
    }
    if (GameObject* o = patches[static_cast<std::size_t>(index)].Get()) o->SetActive(true);
}

}  // namespace overmatch
