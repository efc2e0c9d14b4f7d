/*
 * Runs the ability as a small cycle: SlowMotion fills the gauge and slows time, FixedUpdate drains
 * the gauge, and End starts the cooldown. startAbility marks the draining phase and time holds the
 * cooldown left.
 */
#include "actors/SlowMotionAbility.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"

#include <algorithm>

namespace overmatch {

void SlowMotionAbility::Start() {
    time = 0;
    // A gauge that is not there reads as drained, so the ability ends at its first step.
    if (!abilityFB) world().log().Error("SlowMotionAbility on '{}' has no abilityFB", gameObject().Path());
}

void SlowMotionAbility::FixedUpdate() {
    const float step = static_cast<float>(World::kFixedStep);
    if (time >= 0) time -= step;
    if (!startAbility) return;
    Image* gauge = abilityFB.Get();
    // With speed 0.2 a full gauge takes 5 s of game time, which is 12.5 s of real time at scale
    // 0.4. The clamp lands on exactly 0, which the equality test below relies on.
    if (gauge && gauge->fillAmount() != 0)
        gauge->SetFillAmount(std::max(0.0f, gauge->fillAmount() - step * speed));
    if (!gauge || gauge->fillAmount() == 0) {
        End();
        // Not part of End, since Stop also calls End and must leave the time scale to the pause.
        world().SetTimeScale(1.0f);
    }
}

void SlowMotionAbility::SlowMotion() {
    if (time > 0) return;
    SetButtonInteractable(false);
    if (Image* gauge = abilityFB.Get()) {
        gauge->SetFillAmount(1.0f);
        gauge->SetEnabled(true);
    }
    world().SetTimeScale(kSlowTimeScale);
    startAbility = true;
}

void SlowMotionAbility::Stop() { End(); }

void SlowMotionAbility::End() {
    if (Image* gauge = abilityFB.Get()) gauge->SetEnabled(false);
    time = timeForWait;
    SetButtonInteractable(true);
    startAbility = false;
}

void SlowMotionAbility::SetButtonInteractable(bool value) {
    if (Button* button = GetComponent<Button>()) button->interactable = value;
}

}  // namespace overmatch
