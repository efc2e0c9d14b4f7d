#pragma once
// The player's camera: after each frame it stands at `offset` from its target character (in
// the character's turned frame) and looks at the character's aim point, or `lookAhead` metres
// beyond it the way the character faces, so that the middle of the view is where it aims.
// It carries the main Camera on its object.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"

#include <string_view>

namespace overmatch {

class Camera;

class FollowCamera : public Component {
public:
    static constexpr std::string_view kKindName = "FollowCamera";

    Ref<CharacterMotor> target;
    Vec3 offset{0.6f, 2.2f, -3.5f};  // behind and over the shoulder
    float lookAhead = 0;             // metres beyond the aim point

    // Kept by the game's aim check (KitRules::afterFollow): the last enemy is in the crosshair
    // and nearly dead, so the next shot of the player may be the last bullet.
    bool isCharacterWantLastBullet = false;
    Ref<CharacterHealth> cHealth;  // the last looked-at character's health

    Camera* camera() const;

    void LateUpdate() override;

    static void Reflect(Reflector<FollowCamera>& r) {
        r.Field("target", &FollowCamera::target)
            .Field("offset", &FollowCamera::offset)
            .Field("lookAhead", &FollowCamera::lookAhead)
            .Live("isCharacterWantLastBullet", &FollowCamera::isCharacterWantLastBullet)
            .Live("cHealth", &FollowCamera::cHealth);
    }
};

}  // namespace overmatch
