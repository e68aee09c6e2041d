/*
 * Checks the camera's conversions between screen pixels and world space, and the choice of the
 * main camera. The parameterised tests run over perspective and orthographic cameras in several
 * poses; they take pixels into the world and back, and compare the results with the ray through
 * the same pixel. The plain tests pin down the meaning of the orthographic size and the conditions
 * under which Camera::Main returns a camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/CaseName.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

// The tolerance is absolute and applies to each component separately, so it must suit the unit:
// the round trip allows 1e-2 for pixels.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraCase {
    std::string name;
    Camera::Projection projection;
    Vector3 position;
    Vector3 euler;
};

class CameraProjections : public testing::TestWithParam<CameraCase> {
protected:
    // The returned camera belongs to the scene inside `app`, so the reference is good only as long
    // as the fixture.
    Camera& MakeCamera() {
        app.SetScreenSize({540, 960});
        engine::GameObject& object = app.GetScene().CreateGameObject("camera");
        object.transform().SetPosition(GetParam().position);
        object.transform().SetEulerAngles(GetParam().euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetProjection(GetParam().projection);
        camera.SetOrthographicSize(4.0f);
        return camera;
    }

    engine::Application app;
};

TEST_P(CameraProjections, WorldPointsRoundTripThroughTheScreen) {
    const Camera& camera = MakeCamera();
    // The centre of the 540 x 960 screen, then points near the top left and bottom right, as y
    // grows upwards. Off-centre pixels catch mistakes in sign or aspect that the centre would
    // hide.
    for (const Vector2 screen : {Vector2{270, 480}, Vector2{10, 900}, Vector2{500, 40}}) {
        // The third component is a depth in front of the camera, and the way back must return the
        // same 7.
        const Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 7.0f});
        ExpectNear(camera.WorldToScreenPoint(world), {screen.x, screen.y, 7.0f}, 1e-2f);

        // The ray through the same pixel passes through that point.
        const engine::Ray ray = camera.ScreenPointToRay(screen);
        // With a unit direction the dot product is the distance along the ray. It is not simply 7,
        // because the ray starts on the near plane and in perspective runs at an angle to the view
        // axis.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world);
    }
}

TEST_P(CameraProjections, CentreRayLooksAlongForward) {
    const Camera& camera = MakeCamera();
    // Half of 540 and half of 960, so this is the exact middle of the view.
    const engine::Ray ray = camera.ScreenPointToRay({270, 480});
    ExpectNear(ray.direction, camera.transform().Forward());
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - camera.transform().Position(), camera.transform().Forward()),
                camera.NearClip(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjections,
    testing::Values(
        CameraCase{"PerspectiveAtOrigin", Camera::Projection::Perspective, {0, 0, 0}, {0, 0, 0}},
        CameraCase{"PerspectiveTurned", Camera::Projection::Perspective, {3, 5, -8}, {30, 45, 0}},
        CameraCase{"OrthographicIsometric",
                   Camera::Projection::Orthographic,
                   {10, 10, -10},
                   {35, -45, 0}}),
    CaseName());

TEST(Camera, OrthographicSizeIsHalfTheViewHeight) {
    engine::Application app;
    app.SetScreenSize({540, 960});
    Camera& camera = app.GetScene().CreateGameObject("camera").AddComponent<Camera>();
    camera.SetProjection(Camera::Projection::Orthographic);
    camera.SetOrthographicSize(4.0f);
    // The top edge of the screen lies 4 units above the centre, which makes the size half the
    // height and not the whole.
    ExpectNear(camera.ScreenToWorldPoint({270, 960, 1}), {0, 4, 1});
    // Half the width follows from the aspect ratio: 4 x 540 / 960 = 2.25, so the left edge is at x
    // = -2.25.
    ExpectNear(camera.ScreenToWorldPoint({0, 480, 1}), {-4.0f * 540 / 960, 0, 1});
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    engine::Application app;
    engine::GameObject& untagged = app.GetScene().CreateGameObject("other");
    untagged.AddComponent<Camera>();
    // An enabled camera exists, but without the tag it is not picked.
    EXPECT_EQ(Camera::Main(), nullptr);
    engine::GameObject& tagged = app.GetScene().CreateGameObject("main");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    // The untagged camera is still enabled at this point, so a null result also shows that there
    // is no fallback to it.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
