#pragma once

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class HousePreviewTapHandler;
struct ScreenKit;

// The town view's interface: the level label at the top, the pulsing "tap the house" prompt
// over a full-screen touch element and the button to the meta house. Starts hidden.
struct TownScreen {
    engine::View* view;
    engine::Text* levelLabel;
    HousePreviewTapHandler* tapHandler;
    engine::RectTransform* prompt;
    // Opens the meta house; the scene wires it.
    engine::Button* metaHouseButton;
};

TownScreen BuildTownScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
