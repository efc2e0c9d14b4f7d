#pragma once
// The tip line of a loading screen. The tips are scene data kept for designers; the line
// shows a single space, so a loading screen never shows stale or half-translated advice.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Tips : public Component {
public:
    static constexpr std::string_view kKindName = "Tips";

    Ref<Text> text;  // the Text on this object, found when a tip is shown
    std::vector<std::string> tips;

    void OnEnable() override { ShowTip(); }
    void ShowTip();

    static void Reflect(Reflector<Tips>& r) {
        r.Field("tips", &Tips::tips).Handler("ShowTip", &Tips::ShowTip);
    }
};

}  // namespace overmatch
