#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class QuestionPanel;
struct ScreenKit;

// The yes-or-no question over a dimmed screen, hidden until asked. Its buttons already answer.
struct QuestionScreen {
    QuestionPanel* panel{nullptr};
    engine::Button* yesButton{nullptr};
    engine::Button* noButton{nullptr};
};

// Builds it under a screen canvas; build it over every screen that asks.
QuestionScreen BuildQuestionScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
