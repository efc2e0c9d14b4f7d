#pragma once
// An image: a sprite by name, a tint, and a fill amount (a health bar, a radial timer) kept in
// [0, 1]. It is shown while the component is enabled.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

#include <string>
#include <string_view>

namespace overmatch {

class Image : public Component {
public:
    static constexpr std::string_view kKindName = "Image";

    std::string sprite;
    Color color = kWhite;

    // Always within [0, 1], whatever content authored.
    float fillAmount() const { return Clamp01(fillAmount_); }
    void SetFillAmount(float value) { fillAmount_ = Clamp01(value); }

    static void Reflect(Reflector<Image>& r) {
        r.Field("sprite", &Image::sprite)
            .Field("color", &Image::color)
            .Field("fillAmount", &Image::fillAmount_);
    }

private:
    // NaN reads as empty.
    static float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }

    float fillAmount_ = 1.0f;
};

}  // namespace overmatch
