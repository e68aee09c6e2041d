#pragma once

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class CoinsUI;
class LevelHint;
class LevelProgressBar;
class UIController;
struct ScreenKit;

// The heads-up display along the top of the screen: the restart and settings buttons on the
// left, the level's name, the coin counter on the right with the hint button under it, and the
// level progress bar below.
struct HudScreen {
    engine::View* view;
    // On the object named "UIController"; its navigation graph is the caller's to set.
    UIController* uiController;
    CoinsUI* coinsUI;
    engine::RectTransform* coinsPanel;
    // The counter's coin icon, where coin flights land.
    engine::RectTransform* coinTarget;
    engine::Button* restartButton;
    engine::RectTransform* restartRect;
    engine::Button* settingsButton;
    // Holds the settings button; shown where settings make sense, not over the win screen.
    engine::View* settingsView;
    LevelProgressBar* progressBar;
    // The star at the bar's far end, taller than the bar.
    engine::RectTransform* barStar;
    engine::Text* levelName;
    // Below the coins: a cell, then a ghost, for an item still in storage.
    engine::Button* hintButton;
    // Holds the hint button; shown only while the room is decorated.
    engine::View* hintView;
    LevelHint* hint;
    // The anchored height, from the top edge, of a row just under the bar and its star.
    float belowBar;
};

// Starts hidden.
HudScreen BuildHudScreen(engine::Transform& canvas, const ScreenKit& kit);

}  // namespace game
