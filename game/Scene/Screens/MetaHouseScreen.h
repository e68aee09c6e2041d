#pragma once

namespace engine {
class Button;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class CoinsUI;
struct ScreenKit;

// The meta house's own interface over the row of rooms: the title along the top, a back
// button at the top left and the coin balance under the title at the right, in a view of its
// own so the upgrade screen, which shows prices, can keep it. Everything else lets touches
// through to the rooms.
struct MetaHouseScreen {
    engine::View* view;
    // Left to the caller to wire (back to the game).
    engine::Button* backButton;
    engine::Text* title;
    engine::View* coinsView;
    CoinsUI* coins;
};

// Starts hidden.
MetaHouseScreen BuildMetaHouseScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
