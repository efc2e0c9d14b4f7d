#pragma once
// What an object is drawn with. Headless: nothing is drawn; the material, named as the pack's
// art names it, is what the game chooses and what a designer inspects.

#include "platform/engine/core/Component.h"

#include <string>
#include <string_view>

namespace overmatch {

class MeshRenderer : public Component {
public:
    static constexpr std::string_view kKindName = "MeshRenderer";

    std::string material;

    static void Reflect(Reflector<MeshRenderer>& r) { r.Field("material", &MeshRenderer::material); }
};

}  // namespace overmatch
