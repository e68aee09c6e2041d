#pragma once

namespace engine {
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class LoadingAnimation;
class TapToStartPlayUI;
struct ScreenKit;

// The "tap to start" prompt over the freshly loaded room: a full-screen touch area, a pulsing
// caption and a spinner.
struct StartPromptScreen {
    engine::View* view;
    TapToStartPlayUI* prompt;
    engine::Text* caption;
    LoadingAnimation* spinner;
};

// Starts hidden.
StartPromptScreen BuildStartPromptScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
