#pragma once
// The in-level settings panel: the aiming sensitivity and view distance sliders. Each loads
// the stored value when the panel opens, and a player's move stores it and applies it at once
// to the player's input and to the main camera. Either slider may be left out of a panel.
//
// Depends on the profile, the shooter kit's player input and the engine's camera.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class AudioSource;
class Slider;
class World;

class SlidersScript : public Component {
public:
    static constexpr std::string_view kKindName = "SlidersScript";

    Ref<AudioSource> source;  // played when a slider moves; may be empty
    Ref<Slider> sensitivitySlider;
    float sensitivityValue = 0;  // the sensitivity last loaded into the slider
    Ref<Slider> farSlider;
    float farValue = 0;  // the view distance last loaded into the slider

    void OnEnable() override;

    // Loads both sliders from the profile and applies them; also the level controller's call.
    void Initialization();
    void InitSensitivity();
    void InitFOV();
    void OnChangeSensitivity();
    void OnChangeFOV();

    // The view distance a slider's value stands for: the nearest whole number, a half going to
    // the even neighbour, kept within int.
    static int RoundFar(float value);

    static void Reflect(Reflector<SlidersScript>& r);

private:
    void PlaySource();
    void ApplySensitivity(float sensitivity);
    void ApplyFar(int far);
};

}  // namespace overmatch
