#pragma once
// On the projectile template of the player's gun: the projectile's own follow camera, off
// until this bullet is the last one and the view that follows it starts.

#include "actors/BulletFollow.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class LastBulletEffect : public Component {
public:
    static constexpr std::string_view kKindName = "LastBulletEffect";

    Ref<GameObject> lastBulletCam;
    Ref<BulletFollow> bulletFollowCam;

    void StartBulletEffect();

    static void Reflect(Reflector<LastBulletEffect>& r) {
        r.Field("lastBulletCam", &LastBulletEffect::lastBulletCam)
            .Field("bulletFollowCam", &LastBulletEffect::bulletFollowCam)
            .Handler("StartBulletEffect", &LastBulletEffect::StartBulletEffect);
    }
};

}  // namespace overmatch
