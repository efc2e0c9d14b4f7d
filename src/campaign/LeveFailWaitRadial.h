#pragma once
// The countdown ring of a level's failed screen: it empties in five seconds of game time from
// each activation and then raises the shared Radial notification once. It runs on scaled
// time, so behind a screen shown at a time scale of 1e-7 it all but stands still.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class Image;
class World;

// Program-run statics: world.State<LeveFailWaitRadialStatics>().
struct LeveFailWaitRadialStatics {
    Signal<> Radial;  // the ring has emptied
};

class LeveFailWaitRadial : public Component {
public:
    static constexpr std::string_view kKindName = "LeveFailWaitRadial";
    static constexpr float kSeconds = 5.0f;

    static Signal<>& Radial(World& world);

    Ref<Image> radial;
    bool stop = false;

    void OnEnable() override;
    void Update() override;
    // A control of the failed screen: hides the ring and refills it for the next activation.
    void Stop();

    static void Reflect(Reflector<LeveFailWaitRadial>& r);
};

}  // namespace overmatch
