#pragma once
// Activates a target object `delay` seconds of game time after this behaviour starts: the
// smoke scene's delayed call, so that a script can check that waits and delayed calls work.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class DelayedReveal : public Component {
public:
    static constexpr std::string_view kKindName = "DelayedReveal";

    Ref<GameObject> target;
    float delay = 1.0f;

    void Start() override;
    void Reveal();

    static void Reflect(Reflector<DelayedReveal>& r) {
        r.Field("target", &DelayedReveal::target)
            .Field("delay", &DelayedReveal::delay)
            .Handler("Reveal", &DelayedReveal::Reveal);
    }
};

}  // namespace overmatch
