#pragma once
// The zoom slider of the gun in hand: its travel starts where the selected gun's zoom
// allows, and it springs back to no zoom (its maximum) when hidden. shouldZoom tells the
// scene whether the slider is pulled away from that rest.
//
// Depends on the profile (the selected gun) and the engine's slider.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"

#include <array>
#include <string_view>

namespace overmatch {

class Slider;

class SliderSettings : public Component {
public:
    static constexpr std::string_view kKindName = "SliderSettings";

    // The slider's minimum for guns 0 to 3; other guns keep the authored minimum.
    static constexpr std::array<float, 4> kZoomMinimum{6, 2, 8, 1};

    Ref<Slider> slider;
    bool shouldZoom = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnChangeFunction();

    static void Reflect(Reflector<SliderSettings>& r);
};

}  // namespace overmatch
