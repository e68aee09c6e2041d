/*
 * Checks how a brain picks among virtual cameras and moves the real camera to its pick. A test
 * changes priorities, enabled flags or blend settings, then steps the application so that the
 * brain can react, and reads the outcome from the real camera's transform and lens. Tests of
 * blending step once before their first change, because the first pick is a cut and a blend needs
 * a camera that is already live.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace {

using engine::CameraBrain;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::VirtualCamera;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Exact in binary, so blends end on the frame they should.
constexpr float kStep = 0.125f;

// inverse(a) * b is the turn that leads from a to b, so its angle is the distance between the two,
// whatever the axis.
float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

// Two virtual cameras apart in position, turn and lens, and a brain on the real
// camera created after them.
struct VirtualCameraTest : testing::Test {
    // Runs after the member initialisers below, so the components exist by now. The left camera
    // outranks the right one 5 to 1, and since they differ in position, turn and size, the real
    // camera alone shows which one it follows.
    VirtualCameraTest() {
        left.transform().SetPosition({-10, 5, 0});
        left.transform().SetEulerAngles({30, 0, 0});
        right.transform().SetPosition({10, 5, 0});
        right.transform().SetEulerAngles({30, 90, 0});
        leftCamera.SetPriority(5);
        rightCamera.SetPriority(1);
        leftCamera.SetOrthographicSize(4.0f);
        rightCamera.SetOrthographicSize(8.0f);
        real.SetProjection(engine::Camera::Projection::Orthographic);
    }

    [[nodiscard]] Vector3 Position() const { return real.transform().Position(); }
    [[nodiscard]] Quaternion Rotation() const { return real.transform().Rotation(); }
    // Rounds to whole steps: Run(0.875f) gives 0.875 / 0.125 + 0.5 = 7.5, cut to 7 steps. Without
    // the half, a quotient just under a whole number would lose a step.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) app.Step(kStep);
    }

    engine::Application app;
    engine::Scene& scene = app.GetScene();
    GameObject& left = scene.CreateGameObject("left");
    VirtualCamera& leftCamera = left.AddComponent<VirtualCamera>();
    GameObject& right = scene.CreateGameObject("right");
    VirtualCamera& rightCamera = right.AddComponent<VirtualCamera>();
    GameObject& cameraObject = scene.CreateGameObject("camera");
    engine::Camera& real = cameraObject.AddComponent<engine::Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
};

TEST_F(VirtualCameraTest, HighestPriorityIsCutToAtFirst) {
    app.Step(kStep);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &leftCamera);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {-10, 5, 0});
    EXPECT_NEAR(DegreesBetween(Rotation(), left.transform().Rotation()), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(real.OrthographicSize(), 4.0f);
}

TEST_F(VirtualCameraTest, RaisingPriorityBlendsThroughTheMiddleToTheNewCamera) {
    app.Step(kStep);
    rightCamera.SetPriority(10);
    app.Step(kStep);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &rightCamera);
    EXPECT_TRUE(brain.IsBlending());

    // The default blend is 2 s with a symmetric ease: half way at 1 s.
    Run(1.0f - kStep);
    // The step that noticed the new priority counts too, so 1 + 7 steps make 8 x 0.125 = 1 s, and
    // the size is half way from 4 to 8.
    EXPECT_TRUE(brain.IsBlending());
    ExpectNear(Position(), {0, 5, 0});
    EXPECT_NEAR(real.OrthographicSize(), 6.0f, 1e-3f);
    // Being half the full turn away from both ends puts the rotation on the shortest path between
    // them; equal distances alone would also allow a detour.
    const float turn = DegreesBetween(left.transform().Rotation(), right.transform().Rotation());
    EXPECT_NEAR(DegreesBetween(Rotation(), left.transform().Rotation()), turn / 2, 0.1f);
    EXPECT_NEAR(DegreesBetween(Rotation(), right.transform().Rotation()), turn / 2, 0.1f);

    Run(1.0f - kStep);
    EXPECT_TRUE(brain.IsBlending());
    app.Step(kStep);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 5, 0});
    EXPECT_NEAR(DegreesBetween(Rotation(), right.transform().Rotation()), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(real.OrthographicSize(), 8.0f);

    // Once there, the real camera follows the virtual one.
    right.transform().SetPosition({12, 5, 0});
    app.Step(kStep);
    ExpectNear(Position(), {12, 5, 0});
}

TEST_F(VirtualCameraTest, ZeroBlendCutsAtOnce) {
    brain.SetDefaultBlend({engine::Ease::Linear, 0.0f});
    app.Step(kStep);
    rightCamera.SetPriority(10);
    app.Step(kStep);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 5, 0});
}

// With reduced motion every switch is a cut, whichever way the live camera changes; without it
// the same switches blend (above and below).
TEST_F(VirtualCameraTest, ReducedMotionCutsInsteadOfBlending) {
    app.SetReducedMotion(true);
    app.Step(kStep);
    // Both changes act on the right camera and depend on their order: raising it to 10 makes it
    // live, and only then does disabling it hand over to the left one.
    const struct {
        const char* change;
        VirtualCamera* to;
        void (*act)(VirtualCamera& raised);
    } changes[] = {
        {"raised priority", &rightCamera, [](VirtualCamera& camera) { camera.SetPriority(10); }},
        {"live camera disabled", &leftCamera,
         [](VirtualCamera& camera) { camera.SetEnabled(false); }},
    };
    for (const auto& change : changes) {
        change.act(rightCamera);
        app.Step(kStep);
        EXPECT_EQ(brain.ActiveVirtualCamera(), change.to) << change.change;
        EXPECT_FALSE(brain.IsBlending()) << change.change;
        ExpectNear(Position(), change.to->transform().Position());
        EXPECT_NEAR(DegreesBetween(Rotation(), change.to->transform().Rotation()), 0.0f, 0.1f)
            << change.change;
        EXPECT_FLOAT_EQ(real.OrthographicSize(), *change.to->OrthographicSize()) << change.change;
    }
}

TEST_F(VirtualCameraTest, DisablingTheActiveCameraFallsBackToTheNextOne) {
    app.Step(kStep);
    leftCamera.SetEnabled(false);
    app.Step(kStep);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &rightCamera);
    EXPECT_TRUE(brain.IsBlending());
    Run(2.0f);
    ExpectNear(Position(), {10, 5, 0});

    // Destroying the active camera falls back too, also once the object is freed.
    rightCamera.SetEnabled(false);
    leftCamera.SetEnabled(true);
    Run(2.0f);
    ExpectNear(Position(), {-10, 5, 0});
    // At priority 1 it does not take over from the left camera's 5; it is enabled only to be there
    // as the fallback.
    rightCamera.SetEnabled(true);
    scene.Destroy(left);
    app.Step(kStep);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &rightCamera);
    EXPECT_TRUE(brain.IsBlending());
    Run(2.0f);
    ExpectNear(Position(), {10, 5, 0});
}

TEST_F(VirtualCameraTest, WithNoLiveCameraTheRealCameraStaysThenCutsToTheNextOne) {
    app.Step(kStep);
    leftCamera.SetEnabled(false);
    rightCamera.SetEnabled(false);
    app.Step(kStep);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {-10, 5, 0});

    rightCamera.SetEnabled(true);
    app.Step(kStep);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(Position(), {10, 5, 0});
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheLatestEnabledOrRaised) {
    struct Case {
        const char* what;
        VirtualCamera* camera;
        int priority;  // 0: disable and enable again instead
        VirtualCamera* live;
    };
    // Each case starts from the state the one before left. After the fourth, right has 9 while
    // left has 5 and the newer claim, so lowering right to 5 makes a tie that left wins.
    const Case cases[] = {
        {"raising to a tie claims it", &rightCamera, 5, &rightCamera},
        {"enabling again claims it", &leftCamera, 0, &leftCamera},
        {"a higher priority wins", &rightCamera, 9, &rightCamera},
        {"claims do not beat priority", &leftCamera, 0, &rightCamera},
        {"lowering to a tie makes no claim", &rightCamera, 5, &leftCamera},
    };
    for (const Case& c : cases) {
        if (c.priority == 0) {
            // No step lies between the two calls, so the claim has to come from enabling itself,
            // not from the brain having seen the camera off.
            c.camera->SetEnabled(false);
            c.camera->SetEnabled(true);
        } else {
            c.camera->SetPriority(c.priority);
        }
        app.Step(kStep);
        EXPECT_EQ(brain.ActiveVirtualCamera(), c.live) << c.what;
    }
}

TEST_F(VirtualCameraTest, BlendRunsOnScaledOrUnscaledTimeAsAsked) {
    brain.SetDefaultBlend({engine::Ease::Linear, 1.0f});
    app.Step(kStep);
    app.GetTime().SetTimeScale(0.0f);
    rightCamera.SetPriority(10);
    Run(0.5f);
    EXPECT_TRUE(brain.IsBlending());
    ExpectNear(Position(), {-10, 5, 0});  // paused

    brain.SetIgnoreTimeScale(true);
    // The paused steps added nothing, so only these 4 x 0.125 = 0.5 s count: x = -10 + 0.5 x 20 =
    // 0.
    Run(0.5f);
    ExpectNear(Position(), {0, 5, 0});
}

TEST_F(VirtualCameraTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    brain.SetDefaultBlend({engine::Ease::Linear, 1.0f});
    app.Step(kStep);
    rightCamera.SetPriority(10);
    Run(0.5f);
    ExpectNear(Position(), {0, 5, 0});
    // The new blend leads from x = 0 back to -10, so its half way is -5. Begun at the right
    // camera's x = 10 instead, it would stand at 0.
    rightCamera.SetPriority(0);
    Run(0.5f);
    ExpectNear(Position(), {-5, 5, 0});
    Run(0.5f);
    ExpectNear(Position(), {-10, 5, 0});
}

TEST_F(VirtualCameraTest, LensValuesTheVirtualCameraLacksAreLeftAlone) {
    // An empty size leaves the real camera's 3 in place. The fixture sets no field of view on the
    // virtual camera, so the 40 must survive too.
    leftCamera.SetOrthographicSize(std::nullopt);
    real.SetOrthographicSize(3.0f);
    real.SetFieldOfView(40.0f);
    app.Step(kStep);
    EXPECT_FLOAT_EQ(real.OrthographicSize(), 3.0f);
    EXPECT_FLOAT_EQ(real.FieldOfView(), 40.0f);
}

TEST(CameraBrain, WithoutACameraItReportsTheMistakeOnce) {
    engine::Application app;
    app.GetScene().CreateGameObject("vcam").AddComponent<VirtualCamera>();
    app.GetScene().CreateGameObject("brain only").AddComponent<CameraBrain>();
    // Capturing starts before the first step, and two steps run because an error logged on each of
    // them would count 2.
    engine::LogCapture log;
    app.Step(kStep);
    app.Step(kStep);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no Camera"), 1);
}

}  // namespace
