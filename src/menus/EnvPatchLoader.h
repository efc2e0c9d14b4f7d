#pragma once
// Switchable stretches of scenery: the scene's controls hide them all or show one by index.
// An index outside the list is logged and shows nothing.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class EnvPatchLoader : public Component {
public:
    static constexpr std::string_view kKindName = "EnvPatchLoader";

    std::vector<Ref<GameObject>> patches;

    void HideAllPatches();
    void LoadPatch(int index);

    static void Reflect(Reflector<EnvPatchLoader>& r);
};

}  // namespace overmatch
