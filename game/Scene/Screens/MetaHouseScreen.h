#pragma once

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

struct ScreenKit;

// The meta house's own interface over the row of rooms: the title along the top and a back
// button at the top left. Everything else lets touches through to the rooms.
struct MetaHouseScreen {
    engine::View* view;
    // Left to the caller to wire (back to the game).
    engine::Button* backButton;
    engine::Text* title;
};

// Starts hidden.
MetaHouseScreen BuildMetaHouseScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
