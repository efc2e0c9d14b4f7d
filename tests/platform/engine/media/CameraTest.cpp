/*
 * Checks how the main camera is chosen and how a viewport point becomes a ray, then casts such a
 * ray into the physics world. The last step ties the two systems together: the ray from the middle
 * of the view must hit the box straight ahead.
 */
#include "platform/engine/media/Camera.h"
#include "platform/engine/physics/PhysicsProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace overmatch {
namespace {

class Cameras : public test::PhysicsWorld {
protected:
    Camera& MakeCamera(const std::string& name,
                       const std::string& tag = std::string(Camera::kMainCameraTag)) {
        auto& o = world.CreateObject(name);
        o.SetTag(tag);
        return o.AddComponent<Camera>();
    }
};

TEST_F(Cameras, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(world), nullptr);
    MakeCamera("Untagged", "Untagged");
    MakeCamera("Disabled").SetEnabled(false);
    MakeCamera("Hidden").gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& first = MakeCamera("First");
    MakeCamera("Second");
    EXPECT_EQ(Camera::main(world), &first);
    // Deactivating the first match makes the lookup move on to the next, so the answer follows the
    // current state.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world)->gameObject().name(), "Second");
}

TEST_F(Cameras, ViewportRaysLeaveTheNearPlaneThroughTheirPointOfTheView) {
    Camera& camera = MakeCamera("Eye");
    camera.transform().SetPosition({0, 1, 0});
    camera.transform().SetEulerAngles({0, 90, 0});  // looking along +x
    // Half of a 60 degree vertical field: tan 30 is about 0.577 at unit distance, and the 16:9
    // aspect widens that to about 1.026 sideways. Facing +x puts the view's left at +z.
    const float up = std::tan(30 * Quat::kDegToRad);
    struct Case {
        Vec2 point;
        Vec3 direction;  // before normalising
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {1, 0, 0}},
        {{0.5f, 1}, {1, up, 0}},           // half the vertical field above
        {{0, 0.5f}, {1, 0, up * 16 / 9}},  // left edge: the aspect widens it
        {{1, 0}, {1, -up, -up * 16 / 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        Ray ray = camera.ViewportPointToRay(c.point);
        Vec3 expected = c.direction.Normalized();
        EXPECT_NEAR(Vec3::Distance(ray.direction, expected), 0, 1e-4f);
        // The camera stands at x = 0 facing +x, so rays towards the edges also start at x = 0.3.
        EXPECT_NEAR(ray.origin.x, 0.3f, 1e-4f) << "the ray starts on the near plane";
    }

    Box("Ahead", {10, 1, 0});
    Box("Above", {10, 4, 0});
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast(camera.ViewportPointToRay({0.5f, 0.5f}), hit));
    EXPECT_EQ(hit.gameObject->name(), "Ahead");
    // The box is centred at x = 10 and its near face is half a unit closer.
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-3f);
}

}  // namespace
}  // namespace overmatch
