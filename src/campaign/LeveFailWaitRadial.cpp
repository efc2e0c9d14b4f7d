/*
 * Drains a ring from full to empty over kSeconds and raises the shared Radial signal when it runs
 * out. Enabling the component restarts the wait, and Stop ends it without a signal.
 */
#include "campaign/LeveFailWaitRadial.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"

#include <algorithm>

namespace overmatch {

void LeveFailWaitRadial::Reflect(Reflector<LeveFailWaitRadial>& r) {
    r.Field("radial", &LeveFailWaitRadial::radial).Handler("Stop", &LeveFailWaitRadial::Stop);
}

Signal<>& LeveFailWaitRadial::Radial(World& world) { return world.State<LeveFailWaitRadialStatics>().Radial; }

void LeveFailWaitRadial::OnEnable() {
    stop = false;
    if (Image* ring = radial.Get()) {
        ring->gameObject().SetActive(true);
        ring->SetFillAmount(1.0f);
    }
}

void LeveFailWaitRadial::Update() {
    Image* ring = radial.Get();
    if (stop || !ring || ring->fillAmount() == 0.0f) return;
    // The clamp makes the last step land on exactly 0, which both equality tests rely on: 0.05
    // left minus a step of 0.1 gives 0. The next Update then returns early, so the signal is
    // raised once per run.
    ring->SetFillAmount(std::max(0.0f, ring->fillAmount() - world().deltaTime() / kSeconds));
    if (ring->fillAmount() == 0.0f) Radial(world()).Raise();
}

void LeveFailWaitRadial::Stop() {
    stop = true;
    if (Image* ring = radial.Get()) {
        ring->gameObject().SetActive(false);
        ring->SetFillAmount(1.0f);
    }
}

}  // namespace overmatch
