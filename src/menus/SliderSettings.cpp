/*
 * Fits the zoom slider to the selected gun on enabling, returns it to rest on disabling, and keeps
 * shouldZoom in step through the change handler.
 */
#include "menus/SliderSettings.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Slider.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void SliderSettings::Reflect(Reflector<SliderSettings>& r) {
    r.Field("slider", &SliderSettings::slider)
        .Field("shouldZoom", &SliderSettings::shouldZoom)
        .Handler("OnChangeFunction", &SliderSettings::OnChangeFunction);
}

void SliderSettings::OnEnable() {
    Slider* s = slider.Get();
    if (!s) return;
    const int gun = Prefs(world()).GetCurrentlySelectedGun();
    // Gun 2 gets minimum 8; -1 or 4 would index outside the table, so the minimum is left alone.
    if (gun >= 0 && gun < static_cast<int>(kZoomMinimum.size())) s->SetMinValue(kZoomMinimum[gun]);
}

void SliderSettings::OnDisable() {
    if (Slider* s = slider.Get()) s->SetValue(s->maxValue());
}

void SliderSettings::OnChangeFunction() {
    if (Slider* s = slider.Get()) shouldZoom = s->value() != s->maxValue();
}

}  // namespace overmatch
