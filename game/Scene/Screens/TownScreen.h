#pragma once

namespace engine {
class RectTransform;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class HousePreviewTapHandler;
struct ScreenKit;

// The town view's interface: the level label at the top and the pulsing "tap the house" prompt
// over a full-screen touch element. Starts hidden.
struct TownScreen {
    engine::View* view;
    engine::Text* levelLabel;
    HousePreviewTapHandler* tapHandler;
    engine::RectTransform* prompt;
};

TownScreen BuildTownScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
