#pragma once
// A text label: UTF-8 text as it is shown, and its colour.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

#include <string>
#include <string_view>

namespace overmatch {

class Text : public Component {
public:
    static constexpr std::string_view kKindName = "Text";

    std::string text;
    Color color;
    // The font's name; empty is the default font.
    std::string font;

    static void Reflect(Reflector<Text>& r) {
        r.Field("text", &Text::text).Field("color", &Text::color).Field("font", &Text::font);
    }
};

}  // namespace overmatch
