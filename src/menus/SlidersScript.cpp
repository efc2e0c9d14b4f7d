/*
 * Carries two settings between the profile, their sliders and the running level. Opening the panel
 * reads each stored value, shows it and applies it; a change handler goes the other way, from
 * slider to profile and then to the level. Both directions end in the same Apply methods, and a
 * missing slider skips its setting entirely.
 */
#include "menus/SlidersScript.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/kit/PlayerInput.h"
#include "profile/ProfileServices.h"

#include <cmath>
#include <limits>

namespace overmatch {

void SlidersScript::Reflect(Reflector<SlidersScript>& r) {
    using S = SlidersScript;
    r.Field("source", &S::source)
        .Field("sensitivitySlider", &S::sensitivitySlider)
        .Field("sensitivityValue", &S::sensitivityValue)
        .Field("farSlider", &S::farSlider)
        .Field("farValue", &S::farValue)
        .Handler("Initialization", &S::Initialization)
        .Handler("OnChangeSensitivity", &S::OnChangeSensitivity)
        .Handler("OnChangeFOV", &S::OnChangeFOV);
}

void SlidersScript::OnEnable() { Initialization(); }

void SlidersScript::Initialization() {
    InitSensitivity();
    InitFOV();
}

void SlidersScript::InitSensitivity() {
    Slider* slider = sensitivitySlider.Get();
    if (!slider) return;
    const float stored = Prefs(world()).GetSensitivity();
    sensitivityValue = stored;
    slider->SetValue(stored);
    ApplySensitivity(stored);
}

void SlidersScript::InitFOV() {
    Slider* slider = farSlider.Get();
    if (!slider) return;
    const int stored = Prefs(world()).GetFAR();
    farValue = static_cast<float>(stored);
    slider->SetValue(farValue);
    ApplyFar(stored);
}

// The sensitivity is stored exactly as the slider gives it, and sensitivityValue keeps the last
// loaded value.
void SlidersScript::OnChangeSensitivity() {
    Slider* slider = sensitivitySlider.Get();
    if (!slider) return;
    PlaySource();
    const float chosen = slider->value();
    Prefs(world()).SetSensitivity(chosen);
    ApplySensitivity(chosen);
}

void SlidersScript::OnChangeFOV() {
    Slider* slider = farSlider.Get();
    if (!slider) return;
    PlaySource();
    // The profile and the camera get the same whole number; the slider itself is not moved to it
    // here.
    const int chosen = RoundFar(slider->value());
    Prefs(world()).SetFAR(chosen);
    ApplyFar(chosen);
}

int SlidersScript::RoundFar(float value) {
    // A double holds both int limits exactly, while a float would round the upper one up.
    const double v = value;
    // NaN fails every comparison below and would reach the cast to int, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Written out rather than left to the floating-point environment's rounding mode.
    const double below = std::floor(v);
    const double fraction = v - below;
    double rounded = fraction < 0.5 ? below : below + 1;
    // 2.5 has 2 below it, which is even, so it gives 2; 3.5 has 3 below it and stays at 4.
    // Negative values work too: -2.5 has -3 below it and gives -2.
    if (fraction == 0.5 && std::fmod(below, 2.0) == 0.0) rounded = below;
    return static_cast<int>(rounded);
}

void SlidersScript::PlaySource() {
    if (AudioSource* audio = source.Get()) audio->Play();
}

void SlidersScript::ApplySensitivity(float sensitivity) {
    // With no player input in the scene nothing is applied, though a changed value has already
    // been stored.
    if (PlayerInput* input = world().FindObjectOfType<PlayerInput>()) input->SetSensitivity(sensitivity);
}

void SlidersScript::ApplyFar(int far) {
    if (Camera* camera = Camera::main(world())) camera->farClipPlane = static_cast<float>(far);
}

}  // namespace overmatch
