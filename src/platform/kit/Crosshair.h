#pragma once
// The aiming mark: drawn (its image enabled) only while the game's rules say so
// (KitRules::crosshairVisible), checked on activation and after each frame.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"

#include <string_view>

namespace overmatch {

class Crosshair : public Component {
public:
    static constexpr std::string_view kKindName = "Crosshair";

    Ref<Image> image;  // empty: the Image on this object

    bool isVisible() const { return visible_; }

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

    static void Reflect(Reflector<Crosshair>& r) { r.Field("image", &Crosshair::image); }

private:
    void Refresh();

    bool visible_ = false;
};

}  // namespace overmatch
