/*
 * Steps an application by hand and reads the spinner's angle to check when it turns, how fast, and
 * how it comes to rest. One test switches the component itself off and on, the other hides and
 * shows the view it was given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/UI/Common/LoadingAnimation.h"

namespace game {
namespace {

// At a quarter turn a second, one frame is 4.5 degrees, so the tolerances of 1 and 2 degrees below
// are finer than a single frame.
constexpr float kFrame = 0.05f;

// Degrees the object is turned about z, -180..180.
float Turn(const engine::GameObject& object) {
    // An angle of 359 becomes -1, so a spinner a hair off upright on either side reads as near
    // zero.
    const float z = object.transform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

TEST(LoadingAnimation, TurnsEvenlyWhileEnabledAndFinishesItsTurnWhenDisabled) {
    engine::Application app;
    engine::GameObject& spinner = app.GetScene().CreateGameObject("Spinner");
    engine::RectTransform::Of(spinner);
    auto& animation = spinner.AddComponent<LoadingAnimation>();
    const auto run = [&](float seconds) {
        // Rounded and not cut, because a quotient that lands just below 20 would otherwise lose a
        // frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) app.Step(kFrame);
    };

    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 90.0f, 1.0f) << "a quarter turn a second";
    // Four more seconds are one full circle, which brings the angle back to 90.
    run(4.0f);
    EXPECT_NEAR(Turn(spinner), 90.0f, 1.0f) << "and round again, endlessly";

    animation.SetEnabled(false);
    // Read without a step in between: disabling alone has to finish the turn.
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f) << "the turn is completed at once";
    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f) << "and stays put";

    animation.SetEnabled(true);
    run(2.0f);
    // Half a turn may read as 180 or as just above -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(Turn(spinner)), 180.0f, 1.0f) << "enabled again, it turns again";
}

// A hidden view stays enabled: the spinner on it stops by itself, so that nothing keeps an idle
// window waking every frame, and turns again once the view shows.
TEST(LoadingAnimation, RestsWhileItsViewIsHiddenAndTurnsOnceItShows) {
    engine::Application app;
    engine::GameObject& screen = app.GetScene().CreateGameObject("Screen");
    engine::RectTransform::Of(screen);
    auto& view = screen.AddComponent<engine::View>();
    engine::GameObject& spinner = app.GetScene().CreateGameObject("Spinner");
    spinner.transform().SetParent(&screen.transform());
    engine::RectTransform::Of(spinner);
    spinner.AddComponent<LoadingAnimation>().SetView(&view);
    const auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) app.Step(kFrame);
    };

    view.Hide(false);
    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f);
    EXPECT_FALSE(app.Animating()) << "a hidden spinner keeps the application busy";

    view.Show(false);
    run(1.0f);
    EXPECT_NEAR(Turn(spinner), 90.0f, 2.0f) << "shown, it turns";
    view.Hide(false);
    // Hiding gets two frames to take effect, where disabling above is checked with no step at all.
    run(0.1f);
    EXPECT_NEAR(Turn(spinner), 0.0f, 0.01f) << "hidden again, its turn is completed at once";
}

}  // namespace
}  // namespace game
