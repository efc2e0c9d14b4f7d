#pragma once
// An object of a level's scripted sequence, usually a camera, that turns smoothly towards one
// target after another: each frame it closes a share of the angle left (frame time times
// speed), so the turn slows as it closes in. The sequence's events switch the target with
// NextObject.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class SCLevel01 : public Component {
public:
    static constexpr std::string_view kKindName = "SCLevel01";

    std::vector<Ref<GameObject>> lookAtObjects;
    float speed = 10;
    int index = 0;  // the current target

    void Start() override;
    void Update() override;
    // Target x is faced from the next frame on; an x outside the list turns nothing.
    void NextObject(int x);

    static void Reflect(Reflector<SCLevel01>& r) {
        r.Field("lookAtObjects", &SCLevel01::lookAtObjects)
            .Field("speed", &SCLevel01::speed)
            .Live("index", &SCLevel01::index)
            .Handler("NextObject", &SCLevel01::NextObject);
    }
};

}  // namespace overmatch
