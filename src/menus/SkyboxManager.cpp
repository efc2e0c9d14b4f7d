/*
 * Each time the component is enabled, gives the device the named sky and then one of two ambient
 * colours.
 */
#include "menus/SkyboxManager.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"

namespace overmatch {

namespace {

// The ambient colours are chosen as 8-bit channels; the light is set with alpha 0.
Color FromBytes(int r, int g, int b) {
    // Channels are not clamped, so callers keep to 0 to 255; 63 becomes about 0.247.
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 0.0f};
}

}  // namespace

void SkyboxManager::Reflect(Reflector<SkyboxManager>& r) {
    r.Field("Skybox", &SkyboxManager::Skybox)
        .Field("MapIndexForLight", &SkyboxManager::MapIndexForLight)
        .Handler("AmbientColor", &SkyboxManager::AmbientColor);
}

void SkyboxManager::OnEnable() {
    world().device().SetSkybox(Skybox);
    AmbientColor();
}

void SkyboxManager::AmbientColor() {
    // Any value but 0, negatives included, takes the grey.
    world().device().SetAmbientLight(MapIndexForLight != 0 ? FromBytes(226, 226, 226)
                                                           : FromBytes(63, 88, 101));
}

}  // namespace overmatch
