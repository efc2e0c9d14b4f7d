#pragma once
// The camera that follows the last bullet: while it is active the main camera and the
// gameplay interface are off and the world runs in slow motion, easing from `startTimeValue`
// towards `endTimeValue`; when it goes off, time runs at 1 again and both come back. The
// easing leaves a paused game paused.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class BulletFollow : public Component {
public:
    static constexpr std::string_view kKindName = "BulletFollow";

    Ref<GameObject> bulletMesh;
    Ref<GameObject> trail;
    float startTimeValue = 0.005f;  // eased as the view runs, so a second view starts from it
    float endTimeValue = 0.5f;
    float timeLerpSpeed = 0;
    bool twerkTime = false;  // the time scale stays at its starting value
    Ref<GameObject> _cam;    // the main camera's object while it is off

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    void HideBulletMesh();

    static void Reflect(Reflector<BulletFollow>& r) {
        r.Field("bulletMesh", &BulletFollow::bulletMesh)
            .Field("trail", &BulletFollow::trail)
            .Field("startTimeValue", &BulletFollow::startTimeValue)
            .Field("endTimeValue", &BulletFollow::endTimeValue)
            .Field("timeLerpSpeed", &BulletFollow::timeLerpSpeed)
            .Field("twerkTime", &BulletFollow::twerkTime)
            .Live("_cam", &BulletFollow::_cam)
            .Handler("HideBulletMesh", &BulletFollow::HideBulletMesh);
    }
};

}  // namespace overmatch
