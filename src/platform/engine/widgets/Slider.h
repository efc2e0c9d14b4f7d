#pragma once
// A slider over [minValue, maxValue]. The value is always within the range (rounded first when
// wholeNumbers is set); moving a bound brings the value back into it silently. SetValue (code)
// is silent; a player's move fires onValueChanged when the value changes.

#include "platform/engine/events/Event.h"
#include "platform/engine/widgets/Control.h"

#include <string_view>

namespace overmatch {

class Slider : public Control {
public:
    static constexpr std::string_view kKindName = "Slider";

    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Within the range whatever content authored.
    float value() const { return Fit(value_); }

    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetValue(float value) { value_ = Fit(value); }

    // A player's move: refused (false) unless usable, or when the value is not a number.
    bool PlayerSetValue(float value);

    std::vector<const BindingList*> bindingLists() const override { return {&onValueChanged.bindings()}; }

    static void Reflect(Reflector<Slider>& r) {
        r.Field("interactable", &Slider::interactable)
            .Field("minValue", &Slider::minValue_)
            .Field("maxValue", &Slider::maxValue_)
            .Field("wholeNumbers", &Slider::wholeNumbers_)
            .Field("value", &Slider::value_)
            .Field("onValueChanged", &Slider::onValueChanged);
    }

private:
    // Rounded when whole, then clamped; a minimum above the maximum wins, NaN reads as the minimum.
    float Fit(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace overmatch
