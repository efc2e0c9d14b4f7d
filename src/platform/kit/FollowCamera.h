#pragma once
// The player's camera: after each frame it stands at `offset` from its target character (in
// the character's turned frame) and looks at the character's aim point. It carries the main
// Camera on its object.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterMotor.h"

#include <string_view>

namespace overmatch {

class Camera;

class FollowCamera : public Component {
public:
    static constexpr std::string_view kKindName = "FollowCamera";

    Ref<CharacterMotor> target;
    Vec3 offset{0.6f, 2.2f, -3.5f};  // behind and over the shoulder

    Camera* camera() const;

    void LateUpdate() override;

    static void Reflect(Reflector<FollowCamera>& r) {
        r.Field("target", &FollowCamera::target).Field("offset", &FollowCamera::offset);
    }
};

}  // namespace overmatch
