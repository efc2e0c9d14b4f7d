#pragma once
// The slow-motion ability of the level's interface: its button slows the game to 0.4 of
// normal speed while a gauge drains, then the button cools down. The level pause stops it.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"

#include <string_view>

namespace overmatch {

class SlowMotionAbility : public Component {
public:
    static constexpr std::string_view kKindName = "SlowMotionAbility";
    static constexpr float kSlowTimeScale = 0.4f;

    Ref<Image> abilityFB;  // the gauge, shown while the ability runs
    float speed = 0;       // gauge drained per second of game time
    bool startAbility = false;
    float time = 0;         // remaining cooldown, seconds
    float timeForWait = 0;  // cooldown length, seconds

    void Start() override;
    // The gauge drains in game time, so it is counted in physics steps.
    void FixedUpdate() override;

    // The ability button.
    void SlowMotion();
    // The level pause: a full cooldown starts; the time scale is the pause's.
    void Stop();

    static void Reflect(Reflector<SlowMotionAbility>& r) {
        r.Field("abilityFB", &SlowMotionAbility::abilityFB)
            .Field("speed", &SlowMotionAbility::speed)
            .Field("startAbility", &SlowMotionAbility::startAbility)
            .Field("time", &SlowMotionAbility::time)
            .Field("timeForWait", &SlowMotionAbility::timeForWait)
            .Handler("SlowMotion", &SlowMotionAbility::SlowMotion)
            .Handler("Stop", &SlowMotionAbility::Stop);
    }

private:
    void End();
    void SetButtonInteractable(bool value);
};

}  // namespace overmatch
