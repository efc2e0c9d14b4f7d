#pragma once
// A random skin for a cover object: each activation gives its renderer one of `mats`, each
// equally likely, so a cover may look different every time it comes on.

#include "platform/engine/core/Component.h"
#include "platform/engine/media/MeshRenderer.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CoverTexture : public Component {
public:
    static constexpr std::string_view kKindName = "CoverTexture";

    std::vector<std::string> mats;  // material names
    Ref<MeshRenderer> renderer;
    int index = 0;  // the skin chosen

    void OnEnable() override;

    static void Reflect(Reflector<CoverTexture>& r) {
        r.Field("mats", &CoverTexture::mats)
            .Field("renderer", &CoverTexture::renderer)
            .Live("index", &CoverTexture::index);
    }
};

}  // namespace overmatch
