#pragma once
// Puts the scene's sky material in place and sets the ambient light for the kind of map:
// a bright grey for the maps that ask for it (MapIndexForLight other than 0), a cool
// blue-grey otherwise.
//
// Depends on the device's sky and ambient light.

#include "platform/engine/core/Component.h"

#include <string>
#include <string_view>

namespace overmatch {

class SkyboxManager : public Component {
public:
    static constexpr std::string_view kKindName = "SkyboxManager";

    std::string Skybox;  // the sky material's name
    int MapIndexForLight = 0;

    void OnEnable() override;
    void AmbientColor();

    static void Reflect(Reflector<SkyboxManager>& r);
};

}  // namespace overmatch
