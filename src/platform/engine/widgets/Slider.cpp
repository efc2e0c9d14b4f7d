/*
 * The setters, the getter and a player's move share Fit, so one rule bounds the value.
 */
#include "platform/engine/widgets/Slider.h"

#include "platform/engine/core/World.h"

#include <cmath>

namespace overmatch {

float Slider::Fit(float value) const {
    if (wholeNumbers_) value = std::round(value);
    if (value > maxValue_) value = maxValue_;
    // The negated test also catches NaN. Coming last, it lets the minimum win: with bounds 5 and
    // 3, a value of 4 drops to 3, then becomes 5.
    if (!(value >= minValue_)) value = minValue_;
    return value;
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    value_ = Fit(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    value_ = Fit(value_);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    value_ = Fit(value_);
}

bool Slider::PlayerSetValue(float moved) {
    if (!IsUsable()) return false;
    if (std::isnan(moved)) {
        world().log().Warning("slider '{}': ignored a move to a value that is not a number",
                              gameObject().Path());
        return false;
    }
    // Read through value(), so an authored 7 on a 0 to 1 slider counts as 1 and a move to 1 fires
    // nothing.
    const float before = value();
    value_ = Fit(moved);
    if (value_ != before) onValueChanged.Invoke(value_);
    return true;
}

}  // namespace overmatch
