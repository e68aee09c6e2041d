#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/routines/Routine.h"
#include "game/UI/Common/ScalePulse.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class View;
}  // namespace engine

namespace game {

class NextButton;

// The win screen: the caption drops in, the reward panel and the restart button move up beside
// it, the reward is shown in bold with the coin icon and the claim-x2 button pulses while the
// view is visible. Sits on the win screen's view.
class WinPanelUI final : public engine::Component {
public:
    // Where the caption starts its drop.
    static constexpr engine::Vector2 kCaptionStartPosition{0.0f, 284.0f};
    static constexpr float kPanelsMoveDuration = 0.1f;
    static constexpr float kCaptionDropDuration = 1.0f;
    static constexpr float kPulseDuration = 0.7f;

    // Scene settings. The reward panel and the restart button belong to the heads-up display.
    void SetCoins(engine::RectTransform* coins);
    void SetRestartButton(engine::RectTransform* restartButton);
    void SetCongratulationCaption(engine::RectTransform* caption, engine::Vector2 endPosition);
    void SetRestartAndCoinsPanelYPositionOnWin(float y) noexcept {
        _restartAndCoinsPanelYPositionOnWin = y;
    }
    void SetRewardLable(engine::Text* rewardLable);
    void SetBtnClaimX2(engine::Button* button);
    void SetMaxScaleText(float scale) noexcept { _maxScaleText = scale; }
    void SetNextButton(NextButton* nextButton);

    void StartWin();
    void SetRewardUI(int reward, bool debugLevels);
    // Undoes StartWin's moves, if it ran; the restart button is hidden one frame later.
    void StopWin();

protected:
    void Awake() override;
    void Update() override;

private:
    static engine::Routine HideNextFrame(engine::Ref<engine::GameObject> object);

    engine::Ref<engine::View> _view;
    engine::Ref<engine::RectTransform> _coins;
    engine::Ref<engine::RectTransform> _restartButton;
    engine::Ref<engine::RectTransform> _congratulationCaption;
    engine::Vector2 _congratEndPosition{0.0f, -120.0f};
    float _restartAndCoinsPanelYPositionOnWin{-250.0f};
    engine::Ref<engine::Text> _rewardLable;
    engine::Ref<engine::Button> _btnClaimX2;
    float _maxScaleText{1.1f};
    engine::Ref<NextButton> _nextButton;
    engine::Vector2 _startRestartButtonPosition{0.0f};
    engine::Vector2 _startCoinsPosition{0.0f};
    bool _started{false};
    ScalePulse _pulse{kPulseDuration};
};

}  // namespace game
