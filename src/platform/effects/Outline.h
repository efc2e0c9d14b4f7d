#pragma once
// The highlight drawn around a character: a line of `width` in `color` round its figure while
// the component is enabled, none while it is disabled. Nothing here draws in a headless run;
// what the game decides is only whether the outline is on, which the enabled flag holds.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

#include <string_view>

namespace overmatch {

class Outline : public Component {
public:
    static constexpr std::string_view kKindName = "Outline";

    Color color = {1, 1, 1, 1};
    float width = 2;  // in screen pixels

    bool isShown() const { return isActiveAndEnabled(); }

    static void Reflect(Reflector<Outline>& r) {
        r.Field("color", &Outline::color).Field("width", &Outline::width);
    }
};

}  // namespace overmatch
