// The drag-to-orbit preview camera: it faces its target from where it was put, keeps its
// distance while dragged round, tilts within its limits and follows a target that moves.

#include "platform/effects/OrbitCamera.h"

#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class OrbitCameraTest : public ::testing::Test {
protected:
    World world;
    GameObject& figure = world.CreateObject("Figure");
    GameObject& cameraObject = world.CreateObject("Camera");
    OrbitCamera& orbit = cameraObject.AddComponent<OrbitCamera>();

    void SetUp() override {
        figure.transform().SetPosition({1, 1, 0});
        cameraObject.transform().SetPosition({1, 3, -4});
        orbit.SetTarget(&figure);
    }
    float Distance() const {
        return Vec3::Distance(cameraObject.transform().position(), figure.transform().position());
    }
    // How far off the line to the target the camera looks: 0 when it faces it.
    float AimError() const {
        const Vec3 toTarget =
            (figure.transform().position() - cameraObject.transform().position()).Normalized();
        return (cameraObject.transform().forward() - toTarget).Length();
    }
};

TEST_F(OrbitCameraTest, ATargetIsFacedFromWhereTheCameraStands) {
    ExpectNear(cameraObject.transform().position(), {1, 3, -4});
    EXPECT_LT(AimError(), 1e-4f);
    orbit.Drag({0, 0});
    ExpectNear(cameraObject.transform().position(), {1, 3, -4});
}

TEST_F(OrbitCameraTest, DraggingTurnsRoundTheTargetAtItsDistance) {
    const float distance = Distance();
    orbit.xSpeed = 90;
    orbit.Drag({1, 0});  // a quarter turn
    EXPECT_NEAR(Distance(), distance, 1e-4f);
    EXPECT_LT(AimError(), 1e-4f);
    ExpectNear(cameraObject.transform().position(), {-3, 3, 0});
    orbit.Drag({3, 0});
    ExpectNear(cameraObject.transform().position(), {1, 3, -4});
}

TEST_F(OrbitCameraTest, TiltStaysWithinItsLimits) {
    orbit.yMinLimit = -10;
    orbit.yMaxLimit = 45;
    orbit.Drag({0, -100});  // far down: looks down from the upper limit
    const float distance = Distance();
    EXPECT_NEAR(cameraObject.transform().position().y - 1, distance * std::sin(45 * Quat::kDegToRad), 1e-3f);
    orbit.Drag({0, 100});
    EXPECT_NEAR(cameraObject.transform().position().y - 1, distance * std::sin(-10 * Quat::kDegToRad), 1e-3f);
    EXPECT_LT(AimError(), 1e-4f);
}

TEST_F(OrbitCameraTest, AMovingTargetIsFollowedAndNoTargetLeavesTheCameraAlone) {
    figure.transform().SetPosition({5, 1, 0});
    world.Step();
    ExpectNear(cameraObject.transform().position(), {5, 3, -4});

    world.Destroy(figure);
    world.Step();
    cameraObject.transform().SetPosition({0, 0, 0});
    orbit.Drag({1, 1});
    world.Step();
    ExpectNear(cameraObject.transform().position(), {0, 0, 0});
}

}  // namespace
}  // namespace overmatch
