#pragma once

#include <array>

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class MyLevelsPanel;
struct ScreenKit;

// "My levels" over the settings panel: a page of the player's levels, each with Play and Share,
// the page buttons and a line that says what was done. The buttons already call the panel;
// "My levels" on the settings opens it.
struct MyLevelsScreen {
    static constexpr int kRows = 4;

    MyLevelsPanel* panel{nullptr};
    std::array<engine::Button*, kRows> play{};
    std::array<engine::Button*, kRows> share{};
    engine::Button* previousButton{nullptr};
    engine::Button* nextButton{nullptr};
    engine::Button* closeButton{nullptr};
    engine::Text* notice{nullptr};
};

// Builds it under the settings screen's root, hidden; `settingsView` is closed by Play.
MyLevelsScreen BuildMyLevelsScreen(engine::Transform& settingsRoot, engine::View& settingsView,
                                   const ScreenKit& kit);

}  // namespace game
