#pragma once

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class RoomUpgrade;
struct ScreenKit;

// A meta room's upgrade screen: a panel along the bottom of the screen, so the close-up room
// stays in sight above it, with the room's level, the price of the next level beside a coin,
// and the Close and Upgrade buttons, already wired to the RoomUpgrade on the view's object.
struct RoomUpgradeScreen {
    // The share of a wide screen's width the panel takes, at the right.
    static constexpr float kWideScreenShare = 0.4f;

    engine::View* view;
    RoomUpgrade* roomUpgrade;
    engine::RectTransform* panel;
    engine::Text* levelText;
    engine::Text* costText;
    engine::Button* upgradeButton;
    engine::Button* closeButton;
};

// Starts hidden.
RoomUpgradeScreen BuildRoomUpgradeScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
