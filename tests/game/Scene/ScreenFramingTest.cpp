/*
 * Checks how the framing moves its object when the default shot changes. It measures how far the
 * object still has to go one frame after the change, once with full and once with reduced motion.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/Player/ComfortSettings.h"
#include "game/Scene/ScreenFraming.h"

namespace game {
namespace {

using engine::Vector3;

// A new shot is glided to; with reduced motion it is cut to, with nothing between.
TEST(ScreenFraming, ReducedMotionCutsToANewShot) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        ComfortSettings::Current().reduceMotion = reduced;
        engine::Application app;
        app.SetScreenSize({540, 960});
        engine::GameObject& object = app.GetScene().CreateGameObject("Framing");
        object.AddComponent<engine::VirtualCamera>();
        auto& framing = object.AddComponent<ScreenFraming>();
        framing.SetDefaultShot({{{0, 0, 0}, {1, 1, 1}}, {}, {}, {}});
        // One step on the first shot, so that the next call is a change of shot and not the
        // starting one.
        app.Step(1.0f / 60.0f);
        framing.SetDefaultShot({{{10, 0, 10}, {14, 3, 14}}, {}, {}, {}});
        app.Step(1.0f / 60.0f);
        const Vector3 afterAFrame = object.transform().LocalPosition();
        // 120 frames of 1/60 s give a glide two seconds to end; where the object stands then
        // counts as its goal.
        for (int frame = 0; frame < 120; ++frame) app.Step(1.0f / 60.0f);
        const float left = glm::distance(afterAFrame, object.transform().LocalPosition());
        if (reduced) {
            EXPECT_LT(left, 1e-4f) << "there in the first frame";
        } else {
            EXPECT_GT(left, 1.0f) << "on its way after a frame";
        }
    }
    // The settings outlive the application, so the defaults are put back for later tests.
    ComfortSettings::Current() = {};
}

}  // namespace
}  // namespace game
