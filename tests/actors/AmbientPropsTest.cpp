// The ambient props through the frame loop: the tyre's per-frame step (120°/s at 60 frames a
// second, 60° at 30) that stops at once when disabled, the look that keeps its pose without
// a direction, the cover skins, the hidden placeholders, the intro played once per run and
// the body held at rest.

#include "actors/Cat.h"
#include "actors/CoverTexture.h"
#include "actors/DummyFighter.h"
#include "actors/LevelContentAnim.h"
#include "actors/LookAt.h"
#include "actors/TyreRotation.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Animator.h"

#include <gtest/gtest.h>

#include <set>

namespace overmatch {
namespace {

// Runs each prop in a World of its own and reads the result from transforms, active flags,
// materials, velocities and the calls an Animator recorded. Props that act every frame are driven
// with Step or Advance. Those that act on activation are either built detached and then attached,
// or switched off and on again, so that their fields are filled before the activation under test.
// The helper here measures how far a rotation has swung the forward axis, which the tyre test
// uses.
float TurnedDegrees(Quat from, Quat to) {
    // Only the forward axis is compared, so a roll about that axis would read as 0, and no turn
    // can read as more than 180 degrees.
    const Vec3 a = from * Vec3::Forward();
    const Vec3 b = to * Vec3::Forward();
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN; the clamp prevents that.
    return std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f)) * Quat::kRadToDeg;
}

TEST(TyreRotationTest, TurnsItsStepEveryFrameWhateverTheFrameRate) {
    // A speed of 2 is degrees per frame, not per second: 60 frames × 2 = 120 degrees a second, 30
    // frames × 2 = 60.
    for (const auto& [rate, degreesPerSecond] : {std::pair{60, 120.0f}, std::pair{30, 60.0f}}) {
        SCOPED_TRACE(rate);
        World world;
        world.SetFrameDuration(1.0 / rate);
        GameObject& wheel = world.CreateObject("Wheel");
        auto& tyre = wheel.AddComponent<TyreRotation>();
        tyre.speed = 2;
        // The start pose is read after one step, so the measurement covers exactly rate / 2
        // frames: 30 × 2 = 60 degrees at 60 frames a second, 15 × 2 = 30 degrees at 30.
        world.Step();
        const Quat start = wheel.transform().rotation();
        world.Step(rate / 2);  // half a second
        EXPECT_NEAR(TurnedDegrees(start, wheel.transform().rotation()), degreesPerSecond / 2, 0.05f);
        EXPECT_NEAR(wheel.transform().up().y, 1.0f, 1e-5f);  // about its own up axis

        tyre.SetEnabled(false);
        const Quat stopped = wheel.transform().rotation();
        world.Step(10);
        EXPECT_EQ(wheel.transform().rotation(), stopped);
    }
}

TEST(LookAtTest, FacesItsTargetAndKeepsItsPoseWithoutADirection) {
    World world;
    GameObject& turret = world.CreateObject("Turret");
    auto& look = turret.AddComponent<LookAt>();
    world.Step();  // no target: nothing happens
    EXPECT_EQ(turret.transform().rotation(), Quat::Identity());

    GameObject& target = world.CreateObject("Target");
    target.transform().SetPosition({10, 0, 0});
    look.SetLookObject(&target);
    world.Step();
    EXPECT_NEAR(Vec3::Distance(turret.transform().forward(), {1, 0, 0}), 0, 1e-5f);

    // The turret was never moved from the origin, so the direction to the target now has zero
    // length and gives nothing to face. The pose from the previous step has to survive.
    target.transform().SetPosition({0, 0, 0});  // on the turret itself
    world.Step();
    EXPECT_NEAR(Vec3::Distance(turret.transform().forward(), {1, 0, 0}), 0, 1e-5f);
}

TEST(CoverTextureTest, EachActivationPicksOneOfTheSkinsAndNoSkinsLeaveTheRenderer) {
    World world{3};
    GameObject& cover = world.CreateObject("Cover");
    auto& renderer = cover.AddComponent<MeshRenderer>();
    renderer.material = "Concrete";
    auto& skin = cover.AddComponent<CoverTexture>();
    skin.renderer = renderer;
    // The skin is chosen on activation, so the cover is switched off and on to trigger a choice
    // with the fields set.
    cover.SetActive(false);
    cover.SetActive(true);
    EXPECT_EQ(renderer.material, "Concrete");  // no skins yet

    skin.mats = {"Sandbag", "Crate", "Wall"};
    std::set<std::string> seen;
    // Sixty activations for three skins make it very unlikely that an even choice misses one,
    // which the count of seen skins relies on.
    for (int i = 0; i < 60; ++i) {
        cover.SetActive(false);
        cover.SetActive(true);
        ASSERT_GE(skin.index, 0);
        ASSERT_LT(skin.index, 3);
        EXPECT_EQ(renderer.material, skin.mats[static_cast<std::size_t>(skin.index)]);
        seen.insert(renderer.material);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(DummyFighterTest, HidesEveryPlaceholderOnActivation) {
    World world;
    GameObject& a = world.CreateObject("DummyA");
    GameObject& b = world.CreateObject("DummyB");
    GameObject& scene = world.CreateDetached("Scene");
    // The empty reference sits between the two real ones: it must be skipped without ending the
    // pass, or DummyB would stay visible.
    scene.AddComponent<DummyFighter>().fighterDummy = {Ref<GameObject>(a), Ref<GameObject>(),
                                                       Ref<GameObject>(b)};
    world.AttachToScene(scene);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

TEST(LevelContentAnimTest, TheIntroPlaysOncePerRunOfTheGame) {
    World world;
    const auto intro = [&world](const std::string& name) -> Animator& {
        GameObject& o = world.CreateDetached(name);
        auto& animator = o.AddComponent<Animator>();
        o.AddComponent<LevelContentAnim>().anim = animator;
        world.AttachToScene(o);
        return animator;
    };
    Animator& first = intro("SceneOne");
    ASSERT_EQ(first.calls().size(), 1u);
    EXPECT_TRUE(first.enabled());
    first.gameObject().GetComponent<LevelContentAnim>()->CompletedAnimation();
    EXPECT_FALSE(first.enabled());

    // A different object in the same World finds the intro already played: its animator gets no
    // call and is switched off. Reactivating the first object does not replay it either, so the
    // memory belongs to the World and not to the component.
    Animator& second = intro("SceneTwo");
    EXPECT_TRUE(second.calls().empty());
    EXPECT_FALSE(second.enabled());
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    EXPECT_EQ(first.calls().size(), 1u);

    World restarted;  // a new run plays it again
    GameObject& o = restarted.CreateObject("SceneOne");
    auto& animator = o.AddComponent<Animator>();
    o.AddComponent<LevelContentAnim>().anim = animator;
    // This object was in the scene before its animator was assigned, so it is cycled to get an
    // activation with the animator in place.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(animator.calls().size(), 1u);
}

TEST(CatTest, HoldsItsBodyAtRest) {
    World world;
    GameObject& cat = world.CreateObject("Cat");
    auto& body = cat.AddComponent<Rigidbody>();
    body.useGravity = false;
    cat.AddComponent<Cat>();
    world.Step();
    // Left alone, this push would carry the cat 3 m in the second that follows. The position must
    // still be exactly zero, so the velocity has to be cleared before it moves the body.
    body.velocity = {3, 0, 0};  // a push between steps
    world.Advance(1.0);
    EXPECT_EQ(body.velocity, Vec3{});
    EXPECT_EQ(cat.transform().position(), Vec3{});
}

}  // namespace
}  // namespace overmatch
