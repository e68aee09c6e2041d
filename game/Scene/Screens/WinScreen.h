#pragma once

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Scene;
class Text;
class Transform;
class View;
}  // namespace engine

namespace game {

class LevelFinishVFX;
class NextButton;
class WinPanelUI;
struct ScreenKit;

// The win screen: the caption that drops in, the reward, the pulsing claim-x2 button with its
// ad-loading indicator, the no-thanks button, a place for the share button and the point the
// coins fly from. Starts hidden. The scene still gives the win panel the heads-up display's
// coin panel and restart button, and the next button its phase and coin flight.
struct WinScreen {
    engine::View* view;
    WinPanelUI* winPanel;
    NextButton* nextButton;
    engine::Button* claimX2Button;
    engine::Button* noThanksButton;
    engine::Text* rewardLabel;
    engine::RectTransform* caption;
    engine::GameObject* adLoading;
    engine::RectTransform* shareButtonParent;
    engine::RectTransform* coinFlightStart;
};

WinScreen BuildWinScreen(engine::Transform& canvas, const ScreenKit& kit);

// The fireworks of a win: confetti over the room and a firework on each side of it, standing
// on a root under `parent`; nothing plays until StartVFX.
LevelFinishVFX& BuildLevelFinishVFX(engine::Scene& scene, engine::Transform* parent);

}  // namespace game
