// Switchable scenery: all hidden at once, or one shown by index; an index outside the list
// is logged and shows nothing.

#include "menus/EnvPatchLoader.h"

#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

class EnvPatchLoaderTest : public ::testing::Test {
protected:
    World world;
    EnvPatchLoader* loader = nullptr;

    void SetUp() override {
        loader = &world.CreateObject("Patches").AddComponent<EnvPatchLoader>();
        GameObject& hills = world.CreateObject("Hills");
        GameObject& ruins = world.CreateObject("Ruins");
        ruins.SetActive(false);
        // The third entry names an object that is gone.
        GameObject& gone = world.CreateObject("Gone");
        loader->patches = {&hills, &ruins, &gone};
        world.Destroy(gone);
        world.Step();
    }

    bool Active(const char* name) { return world.Find(name)->activeSelf(); }
};

TEST_F(EnvPatchLoaderTest, PatchesAreHiddenTogetherAndShownOneByOne) {
    loader->HideAllPatches();
    EXPECT_FALSE(Active("Hills"));
    EXPECT_FALSE(Active("Ruins"));

    loader->LoadPatch(1);
    EXPECT_TRUE(Active("Ruins"));
    EXPECT_FALSE(Active("Hills"));
    loader->LoadPatch(0);
    EXPECT_TRUE(Active("Hills"));
    // An entry whose object is gone shows nothing, without a complaint about the index.
    world.log().Clear();
    loader->LoadPatch(2);
    EXPECT_FALSE(world.log().Contains("no patch"));
}

TEST_F(EnvPatchLoaderTest, AnIndexOutsideTheListIsLoggedAndShowsNothing) {
    loader->HideAllPatches();
    for (int index : {3, -1, 1000}) {
        SCOPED_TRACE(index);
        world.log().Clear();
        loader->LoadPatch(index);
        EXPECT_TRUE(world.log().Contains("no patch " + std::to_string(index)));
        EXPECT_FALSE(Active("Hills"));
        EXPECT_FALSE(Active("Ruins"));
    }
}

}  // namespace
}  // namespace overmatch
