#pragma once
// Keeps its object facing another: each frame its forward direction turns to `lookObject`.
// A target at the object's own position gives no direction, and the object keeps its pose.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class LookAt : public Component {
public:
    static constexpr std::string_view kKindName = "LookAt";

    Ref<GameObject> lookObject;

    void SetLookObject(GameObject* target) { lookObject = target; }
    void Update() override;

    static void Reflect(Reflector<LookAt>& r) {
        r.Field("lookObject", &LookAt::lookObject).Handler("SetLookObject", &LookAt::SetLookObject);
    }
};

}  // namespace overmatch
