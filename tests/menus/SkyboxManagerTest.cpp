// The sky and the ambient light a scene sets when it starts.

#include "menus/SkyboxManager.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Each case uses a fresh world, so the sky and light it reads cannot be left over from the case
// before.
TEST(SkyboxManagerTest, ActivationSetsTheSkyAndTheAmbientColourForTheMap) {
    struct Case {
        int mapIndexForLight;
        Color ambient;
    };
    // Index 0 has a colour of its own, while 1 and the negative -4 are both expected to give the
    // same grey. Channels are given as parts of 255, so 63 becomes about 0.247.
    for (const Case& c : {Case{0, {63 / 255.0f, 88 / 255.0f, 101 / 255.0f, 0}},
                          Case{1, {226 / 255.0f, 226 / 255.0f, 226 / 255.0f, 0}},
                          Case{-4, {226 / 255.0f, 226 / 255.0f, 226 / 255.0f, 0}}}) {
        SCOPED_TRACE(c.mapIndexForLight);
        World world;
        GameObject& sky = world.CreateDetached("Sky");
        SkyboxManager& manager = sky.AddComponent<SkyboxManager>();
        manager.Skybox = "Sky_Dusk";
        manager.MapIndexForLight = c.mapIndexForLight;
        // Attaching is what activates the manager, so its sky and map index must be set before
        // this line.
        world.AttachToScene(sky);

        EXPECT_EQ(world.device().skybox(), "Sky_Dusk");
        const Color ambient = world.device().ambientLight();
        EXPECT_FLOAT_EQ(ambient.r, c.ambient.r);
        EXPECT_FLOAT_EQ(ambient.g, c.ambient.g);
        EXPECT_FLOAT_EQ(ambient.b, c.ambient.b);
        EXPECT_EQ(ambient.a, 0.0f);
    }
}

}  // namespace
}  // namespace overmatch
