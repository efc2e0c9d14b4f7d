#pragma once
// Lets a control or a scene event hide the object this behaviour sits on.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class HideSceneObject : public Component {
public:
    static constexpr std::string_view kKindName = "HideSceneObject";

    void HideThis();

    static void Reflect(Reflector<HideSceneObject>& r) { r.Handler("HideThis", &HideSceneObject::HideThis); }
};

}  // namespace overmatch
