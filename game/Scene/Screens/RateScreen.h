#pragma once

#include <array>

namespace engine {
class Button;
class Transform;
class View;
}  // namespace engine

namespace game {

class RateController;
class RateStar;
struct ScreenKit;

// The rate-us prompt over a dimmed screen: five stars, "Later" and "Rate", already wired to
// the controller. Its store address is set on the controller.
struct RateScreen {
    engine::View* view{nullptr};
    RateController* controller{nullptr};
    std::array<RateStar*, 5> stars{};
    engine::Button* laterButton{nullptr};
    engine::Button* rateButton{nullptr};
};

// Builds it under a screen canvas, hidden.
RateScreen BuildRateScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
