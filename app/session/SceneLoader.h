#pragma once
// Loads a scene by name when a control bound to Load is used: the smoke scenes' scene switch.
// The switch happens at the start of the next frame; a name outside the build list is logged
// and switches nothing.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/SceneName.h"

#include <string>
#include <string_view>

namespace overmatch {

class SceneLoader : public Component {
public:
    static constexpr std::string_view kKindName = "SceneLoader";

    void Load(const SceneName& scene);

    static void Reflect(Reflector<SceneLoader>& r) { r.Handler("Load", &SceneLoader::Load); }
};

}  // namespace overmatch
