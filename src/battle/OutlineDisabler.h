#pragma once
// Lets a control or an animation event switch the outline of its own object off and on.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class OutlineDisabler : public Component {
public:
    static constexpr std::string_view kKindName = "OutlineDisabler";

    void DisableOutline();
    void EnableOutline();

    static void Reflect(Reflector<OutlineDisabler>& r) {
        r.Handler("DisableOutline", &OutlineDisabler::DisableOutline)
            .Handler("EnableOutline", &OutlineDisabler::EnableOutline);
    }

private:
    void Switch(bool on);
};

}  // namespace overmatch
