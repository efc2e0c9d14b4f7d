// The reveal trigger: only an object tagged "Player" sets it off; it activates and
// deactivates its lists, and stays armed for every later entry.

#include "actors/EnableNextPosition.h"

#include "platform/effects/Outline.h"

#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Places one trigger volume 10 m ahead of the origin, with a hidden object it should reveal and a
// visible one it should hide. Walkers start at the origin and are moved straight into or out of
// the volume; the short Advance after each move lets physics notice the contact. Tests then read
// the active flags, the outline or the log.
class EnableNextPositionTest : public ::testing::Test {
protected:
    World world;
    EnableNextPosition* reveal = nullptr;
    GameObject* nextStretch = nullptr;
    GameObject* oldStretch = nullptr;

    void SetUp() override {
        nextStretch = &world.CreateObject("NextStretch");
        nextStretch->SetActive(false);
        oldStretch = &world.CreateObject("OldStretch");

        // Built detached, so that the trigger flag, the box and both lists are complete before the
        // volume enters the scene.
        GameObject& volume = world.CreateDetached("Reveal");
        volume.transform().SetPosition({0, 0, 10});
        auto& box = volume.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        reveal = &volume.AddComponent<EnableNextPosition>();
        // The second, empty reference checks that an unfilled slot in the list does no harm.
        reveal->nextPosition = {Ref<GameObject>(*nextStretch), Ref<GameObject>()};
        reveal->DisableObj = {Ref<GameObject>(*oldStretch)};
        world.AttachToScene(volume);
    }

    GameObject& Walker(const std::string& tag) {
        GameObject& o = world.CreateDetached("Walker");
        o.SetTag(tag);
        o.AddComponent<BoxCollider>();
        // Without gravity the walker stays at the height it was put at, so only Enter and Leave
        // decide whether it meets the volume.
        o.AddComponent<Rigidbody>().useGravity = false;
        world.AttachToScene(o);
        return o;
    }
    void Enter(GameObject& o) {
        o.transform().SetPosition({0, 0, 10});
        world.Advance(0.05);
    }
    void Leave(GameObject& o) {
        o.transform().SetPosition({0, 0, 0});
        world.Advance(0.05);
    }
};

TEST_F(EnableNextPositionTest, OnlyThePlayerRevealsTheNextStretch) {
    GameObject& enemy = Walker("Untagged");
    Enter(enemy);
    EXPECT_FALSE(nextStretch->activeSelf());
    EXPECT_TRUE(oldStretch->activeSelf());

    GameObject& player = Walker("Player");
    Enter(player);
    EXPECT_TRUE(nextStretch->activeSelf());
    EXPECT_FALSE(oldStretch->activeSelf());
}

TEST_F(EnableNextPositionTest, TheTriggerStaysArmedForEveryEntry) {
    GameObject& player = Walker("Player");
    Enter(player);
    // The effect is undone by hand while the player is still inside. Leaving must not bring it
    // back; only the second entry may.
    nextStretch->SetActive(false);
    oldStretch->SetActive(true);
    Leave(player);
    EXPECT_FALSE(nextStretch->activeSelf());
    Enter(player);
    EXPECT_TRUE(nextStretch->activeSelf());
    EXPECT_FALSE(oldStretch->activeSelf());
}

TEST_F(EnableNextPositionTest, TheOutlineOfEachNamedEnemyComesOnOnlyWhenAskedFor) {
    GameObject& marked = world.CreateObject("Marked");
    // The outline sits on a child of the named enemy, so the trigger has to search below the
    // object it was given.
    GameObject& model = world.CreateObject("Model", &marked);
    auto& outline = model.AddComponent<Outline>();
    outline.SetEnabled(false);
    GameObject& plain = world.CreateObject("Plain");
    // Three cases in one list: an enemy with an outline, one without, which is logged by name, and
    // an empty reference.
    reveal->enemyForOuline = {Ref<GameObject>(marked), Ref<GameObject>(plain), Ref<GameObject>()};

    GameObject& player = Walker("Player");
    Enter(player);
    EXPECT_FALSE(outline.isShown());

    // The first entry, with the option off, left the outline hidden. The player has to leave and
    // enter again, because the option is read on entry.
    reveal->enableOutline = true;
    Leave(player);
    Enter(player);
    EXPECT_TRUE(outline.isShown());
    EXPECT_TRUE(world.log().Contains("'Plain' has no outline"));
}

}  // namespace
}  // namespace overmatch
