/*
 * Steps an application by hand in fixed frames and reads the spinner's z angle to check that the
 * animation turns steadily, completes its turn when disabled and starts turning again when
 * enabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Common/LoadingAnimation.h"

namespace game {
namespace {

constexpr float kFrame = 0.05f;

// Degrees the object is turned about z, -180..180.
float Turn(const engine::GameObject& object) {
    const float z = object.transform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST(LoadingAnimation, TurnsEvenlyWhileEnabledAndFinishesItsTurnWhenDisabled) {
    engine::Application app;
    engine::GameObject& spinner = app.GetScene().CreateGameObject("Spinner");
    engine::RectTransform::Of(spinner);
    auto& animation = spinner.AddComponent<LoadingAnimation>();
    // Rounded to the nearest whole frame, so a division that lands just under 20 still gives 20
    // steps for one second.
    const auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) app.Step(kFrame);
    };

    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 90.0f, 1.0f) << "a quarter turn a second";
    run(4.0f);
    EXPECT_NEAR(Turn(spinner), 90.0f, 1.0f) << "and round again, endlessly";

    animation.SetEnabled(false);
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f) << "the turn is completed at once";
    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f) << "and stays put";

    animation.SetEnabled(true);
    run(2.0f);
    // Half a turn can read as 180 or as just past -180, so the sign is dropped before comparing.
    EXPECT_NEAR(std::abs(Turn(spinner)), 180.0f, 1.0f) << "enabled again, it turns again";
}

}  // namespace
}  // namespace game
